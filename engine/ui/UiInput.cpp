#include "UiInput.h"

#include "Button.h"
#include "engine/core/CaughtError.h"
#include "Dropdown.h"
#include "ModalScreen.h"
#include "Slider.h"
#include "Toggle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

bool isInside(const GameObject& object, const GameObject* modal) { return UiLayout::isInside(object, modal); }

} // namespace

Dropdown* UiInput::openDropdown() const {
    Dropdown* d = m_open.get();
    // A list can be collapsed without closeDropdown() being called, so the remembered one counts
    // only while it is still expanded.
    return d && d->isExpanded() ? d : nullptr;
}

void UiInput::closeDropdown() {
    if (Dropdown* d = m_open.get()) d->hide();
    m_open.reset();
}

void UiInput::activate(Selectable& s) {
    if (m_observer) m_observer(s);
    if (auto* button = s.as<Button>()) {
        button->onClick.invoke();
    } else if (auto* toggle = s.as<Toggle>()) {
        toggle->setIsOn(!toggle->isOn());
    } else if (auto* dropdown = s.as<Dropdown>()) {
        if (dropdown->isExpanded()) {
            closeDropdown();
        } else {
            closeDropdown();
            dropdown->show();
            if (dropdown->isExpanded()) m_open = dropdown;
        }
    }
}

// Maps a point to 0..1 along the slider's direction. With r.x = 100 and width 200, p.x = 150 gives
// 0.25 left to right and 0.75 right to left. Screen y grows downwards, hence the subtraction from
// the bottom edge for BottomToTop. The tiny minimum avoids dividing by zero for an empty
// rectangle, and the clamp holds the ends when a drag goes past them.
float UiInput::sliderFractionAt(const Slider& slider, const Rect& r, glm::vec2 p) {
    float n = 0.0f;
    switch (slider.direction) {
    case Slider::Direction::LeftToRight:
        n = (p.x - r.x) / std::max(r.width, 1e-6f);
        break;
    case Slider::Direction::RightToLeft:
        n = 1.0f - (p.x - r.x) / std::max(r.width, 1e-6f);
        break;
    case Slider::Direction::BottomToTop:
        n = (r.y + r.height - p.y) / std::max(r.height, 1e-6f);
        break;
    case Slider::Direction::TopToBottom:
        n = (p.y - r.y) / std::max(r.height, 1e-6f);
        break;
    }
    return std::clamp(n, 0.0f, 1.0f);
}

void UiInput::update(const UiLayout& layout, const Input& input) {
    Actions actions;
    if (m_open && (!m_open->isExpanded() || !layout.isUsable(*m_open))) closeDropdown();
    if (m_focused && !layout.isUsable(*m_focused)) m_focused.reset();
    pointer(layout, input, actions);
    keyboard(layout, input, actions);
    // Handlers run after the pass: they may change the UI they were found in.
    for (auto& action : actions) {
        try {
            action();
        } catch (...) {
            Debug::logError("Exception in a UI event: ", describeCaughtException());
        }
    }
}

void UiInput::pointer(const UiLayout& layout, const Input& input, Actions& actions) {
    const glm::vec2 p = input.mousePosition();
    const bool isDown = input.getMouseButtonDown(0), isHeld = input.getMouseButton(0),
               isUp = input.getMouseButtonUp(0);
    bool isConsumed = false;
    m_hoveredOption = -1;
    if (Dropdown* open = openDropdown()) {
        const std::vector<Rect> rects = layout.optionRects(*open);
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (rects[i].contains(p)) m_hoveredOption = static_cast<int>(i);
        if (isDown) {
            // The open list covers the screen: a press anywhere closes it, on an option picks it.
            const int chosen = m_hoveredOption;
            Ref<Dropdown> target(open);
            closeDropdown();
            if (chosen >= 0)
                actions.push_back([target, chosen] {
                    if (Dropdown* d = target.get()) d->setValue(chosen);
                });
            m_pressed.reset();
            isConsumed = true;
        }
        m_hovered.reset();
        if (!isConsumed) return;
    }

    const UiHit hit = layout.hitTest(p);
    Selectable* under = hit.selectable && layout.isUsable(*hit.selectable) &&
                                isInside(hit.selectable->gameObject(), layout.topModal())
                            ? hit.selectable
                            : nullptr;
    m_hovered = isConsumed ? nullptr : under;
    if (isDown && !isConsumed) {
        m_focused.reset();
        m_pressed = under;
        if (auto* slider = componentAs<Slider>(under)) {
            m_dragging = slider;
            const float fraction = sliderFractionAt(*slider, hit.element->screenRect, p);
            Ref<Slider> target(slider);
            actions.push_back([target, fraction] {
                if (Slider* s = target.get()) s->setNormalizedValue(fraction);
            });
        }
    } else if (isHeld && m_dragging) {
        if (const UiElement* e = layout.find(&m_dragging->gameObject()); e && layout.isUsable(*m_dragging)) {
            const float fraction = sliderFractionAt(*m_dragging, e->screenRect, p);
            Ref<Slider> target = m_dragging;
            actions.push_back([target, fraction] {
                if (Slider* s = target.get()) s->setNormalizedValue(fraction);
            });
        }
    }
    if (isUp) {
        if (m_pressed && !m_dragging && under == m_pressed.get()) {
            Ref<Selectable> target = m_pressed;
            actions.push_back([this, target] {
                if (Selectable* s = target.get()) activate(*s);
            });
        }
        m_pressed.reset();
        m_dragging.reset();
    }
}

Selectable* UiInput::neighbour(const UiLayout& layout, const Selectable& from, glm::vec2 direction) const {
    const UiElement* origin = layout.find(&from.gameObject());
    if (!origin) return nullptr;
    const glm::vec2 c = origin->screenRect.center();
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    const GameObject* modal = layout.topModal();
    layout.forEachSelectable([&](const UiElement& e, Selectable& s) {
        if (&s == &from || !layout.isUsable(s) || e.alpha <= 0.0f || !isInside(*e.object, modal)) return;
        const glm::vec2 d = e.screenRect.center() - c;
        const float along = glm::dot(d, direction);
        if (along <= 0.5f) return;
        // Straight ahead beats a little nearer but off to the side.
        const float score = along + 2.0f * std::fabs(direction.x * d.y - direction.y * d.x);
        if (score < bestScore) {
            bestScore = score;
            best = &s;
        }
    });
    return best;
}

void UiInput::keyboard(const UiLayout& layout, const Input& input, Actions& actions) {
    // A modal screen keeps the focus, and what Return presses, inside itself.
    const GameObject* modal = layout.topModal();
    if (m_focused && !isInside(m_focused->gameObject(), modal)) m_focused.reset();
    if (!m_focused && modal)
        if (auto* screen = modal->getComponent<ModalScreen>()) {
            Button* primary = screen->defaultButton.get();
            if (primary && layout.isUsable(*primary) && isInside(primary->gameObject(), modal)) m_focused = primary;
        }
    const bool isTab = input.getKeyDown(KeyCode::Tab), isReturn = input.getKeyDown(KeyCode::Return);
    const glm::vec2 arrow{(input.getKeyDown(KeyCode::RightArrow) ? 1.0f : 0.0f) -
                              (input.getKeyDown(KeyCode::LeftArrow) ? 1.0f : 0.0f),
                          (input.getKeyDown(KeyCode::DownArrow) ? 1.0f : 0.0f) -
                              (input.getKeyDown(KeyCode::UpArrow) ? 1.0f : 0.0f)};
    // Most frames press none of the keys that move the focus: the controls are walked only then.
    if (!isTab && !isReturn && arrow == glm::vec2(0.0f)) return;
    std::vector<Selectable*> usable;
    layout.forEachSelectable([&](const UiElement& e, Selectable& s) {
        if (layout.isUsable(s) && e.alpha > 0.0f && isInside(*e.object, modal)) usable.push_back(&s);
    });

    if (isTab) {
        closeDropdown();
        if (usable.empty()) return;
        const bool backwards = input.getKey(KeyCode::LeftShift) || input.getKey(KeyCode::RightShift);
        auto at = std::find(usable.begin(), usable.end(), m_focused.get());
        std::ptrdiff_t i = at == usable.end() ? (backwards ? 0 : -1) : at - usable.begin();
        const auto n = static_cast<std::ptrdiff_t>(usable.size());
        i = ((i + (backwards ? -1 : 1)) % n + n) % n;
        m_focused = usable[static_cast<std::size_t>(i)];
        return;
    }
    if (Dropdown* open = openDropdown()) {
        if (arrow.y != 0.0f)
            open->setHighlightedOption(open->highlightedOption() + static_cast<int>(arrow.y));
        if (isReturn) {
            const int chosen = open->highlightedOption();
            Ref<Dropdown> target(open);
            closeDropdown();
            actions.push_back([target, chosen] {
                if (Dropdown* d = target.get()) d->setValue(chosen);
            });
        }
        return;
    }
    Selectable* focused = m_focused.get();
    if (!focused) {
        if (isReturn && !usable.empty()) m_focused = usable.front();
        return;
    }
    if (arrow != glm::vec2(0.0f)) {
        auto* slider = componentAs<Slider>(focused);
        const bool isVertical = slider && (slider->direction == Slider::Direction::BottomToTop ||
                                           slider->direction == Slider::Direction::TopToBottom);
        const float along = isVertical ? -arrow.y : arrow.x;
        if (slider && along != 0.0f) {
            const bool isReversed = slider->direction == Slider::Direction::RightToLeft ||
                                    slider->direction == Slider::Direction::TopToBottom;
            const float step =
                slider->wholeNumbers() ? 1.0f : (slider->maxValue() - slider->minValue()) / 10.0f;
            const float next = slider->value() + (isReversed ? -along : along) * step;
            Ref<Slider> target(slider);
            actions.push_back([target, next] {
                if (Slider* s = target.get()) s->setValue(next);
            });
        } else if (Selectable* next =
                       neighbour(layout, *focused,
                                 arrow.x != 0.0f ? glm::vec2(arrow.x, 0.0f) : glm::vec2(0.0f, arrow.y))) {
            m_focused = next;
        }
        return;
    }
    if (isReturn) {
        Ref<Selectable> target(focused);
        actions.push_back([this, target] {
            if (Selectable* s = target.get()) activate(*s);
        });
    }
}

} // namespace engine
