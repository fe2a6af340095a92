#include "UiAutomation.h"

#include "Button.h"
#include "Dropdown.h"
#include "Slider.h"
#include "Text.h"
#include "Toggle.h"
#include "UiInput.h"
#include "UiSystem.h"
#include "engine/core/Engine.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

// Joins the words from first up to, but not including, last with single blanks. The second bound,
// words.size(), makes a last that is too large harmless, which the timeline commands rely on.
std::string join(const std::vector<std::string>& words, std::size_t first, std::size_t last) {
    std::string out;
    for (std::size_t i = first; i < last && i < words.size(); ++i) {
        if (!out.empty()) out += ' ';
        out += words[i];
    }
    return out;
}

UiActionResult fail(std::string message) {
    return {false, std::move(message)};
}

/// A tap at the element's centre lands on something drawn above it that is not part of it.
bool isTapTakenAbove(const UiLayout& layout, const UiElement& e) {
    const UiHit hit = layout.hitTest(e.screenRect.center());
    if (!hit.element || !hit.element->object || hit.element == &e) return false;
    for (const GameObject* o = hit.element->object; o; o = o->parent())
        if (o == e.object) return false; // its own label or icon
    // Something it sits on (its panel) is below it, not above.
    for (const GameObject* o = e.object->parent(); o; o = o->parent())
        if (o == hit.element->object) return false;
    return &e < hit.element;
}

// Under the modal screen on top, or under what takes a tap at its centre. A text or picture
// drawn over the modal screen (a toast) is seen; a control there still cannot be pressed, the
// modal screen owning the input.
bool isCoveredIn(const UiLayout& layout, const UiElement& e) {
    const GameObject* modal = layout.topModal();
    if (!UiLayout::isInside(*e.object, modal)) {
        const UiElement* modalElement = layout.find(modal);
        if (!modalElement || &e < modalElement || e.object->getComponent<Selectable>()) return true;
    }
    return isTapTakenAbove(layout, e);
}

// Default stream formatting gives up to six significant digits and no trailing zeros: 0.5 becomes
// "0.5" and 3.0 becomes "3".
std::string formatValue(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

} // namespace

std::string objectPath(const GameObject& object) {
    std::string path = object.name();
    // Walks from the object to its root, putting each parent's name in front, so the root's name
    // ends up first.
    for (const GameObject* p = object.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

namespace {

// Depth-first search that tests an object before its children. An inactive or dying object ends
// the search of its whole subtree.
GameObject* findByPathEnd(GameObject& o, std::string_view path) {
    if (!o.activeInHierarchy() || o.isDestroyPending()) return nullptr;
    const std::string full = objectPath(o);
    // The match must begin right after a slash: "Panel/Ok" finds "Canvas/Panel/Ok" but not
    // "Canvas/SidePanel/Ok". Requiring the full path to be strictly longer also keeps the index of
    // that slash from wrapping below zero.
    if (full.size() > path.size() && full.compare(full.size() - path.size(), path.size(), path) == 0 &&
        full[full.size() - path.size() - 1] == '/')
        return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (GameObject* hit = findByPathEnd(o.child(i), path)) return hit;
    return nullptr;
}

} // namespace

GameObject* findUiObject(std::string_view nameOrPath) {
    if (GameObject* exact = GameObject::find(nameOrPath)) return exact;
    // A plain name has had its chance in GameObject::find; only something with a slash is worth
    // comparing with the ends of paths.
    if (nameOrPath.find('/') == std::string_view::npos) return nullptr;
    for (GameObject* root : Engine::current().allRoots())
        if (GameObject* hit = findByPathEnd(*root, nameOrPath)) return hit;
    return nullptr;
}

template <class T> UiActionResult UiAutomation::reach(std::string_view nameOrPath, T*& out) {
    m_ui.refreshLayout();
    const UiLayout& layout = m_ui.layout();
    GameObject* object = findUiObject(nameOrPath);
    const std::string name(nameOrPath);
    if (!object) return fail("there is no active object '" + name + "'");
    T* control = object->getComponent<T>();
    if (!control) control = object->getComponentInParent<T>();
    if (!control) return fail("'" + name + "' is not a control of that kind");
    const UiElement* e = layout.find(&control->gameObject());
    if (!e) return fail("'" + name + "' is not on a canvas");
    if (!control->isActiveAndEnabled()) return fail("'" + name + "' is disabled");
    if (e->alpha <= 0.0f) return fail("'" + name + "' is faded out");
    const Rect screen{0.0f, 0.0f, layout.screenSize().x, layout.screenSize().y};
    if (e->screenRect.width <= 0.0f || e->screenRect.height <= 0.0f || !e->screenRect.overlaps(screen))
        return fail("'" + name + "' is off the screen");
    // A tap at the centre of the object named (the label of a button taps the button).
    const UiElement* tapped = layout.find(object);
    const UiHit hit = layout.hitTest((tapped ? tapped : e)->screenRect.center());
    if (hit.selectable != control) {
        if (!hit.element) return fail("a tap on '" + name + "' hits nothing (no click target there)");
        return fail("a tap on '" + name + "' lands on '" + objectPath(*hit.element->object) + "'");
    }
    if (!layout.isUsable(*control)) return fail("'" + name + "' is not interactable");
    // A modal screen on top keeps the player's hands inside it, and so the automation's.
    if (const GameObject* modal = layout.topModal(); !UiLayout::isInside(control->gameObject(), modal))
        return fail("'" + name + "' is behind the modal screen '" + objectPath(*modal) + "'");
    out = control;
    return {true, {}};
}

UiActionResult UiAutomation::click(std::string_view nameOrPath) {
    Selectable* control = nullptr;
    if (auto r = reach(nameOrPath, control); !r) return r;
    // Runs the control's handlers before click() returns, unlike mouse and keyboard input, which
    // UiInput queues until the end of its pass.
    m_ui.pointer().activate(*control);
    return {true, {}};
}

UiActionResult UiAutomation::setSlider(std::string_view nameOrPath, float value) {
    Slider* slider = nullptr;
    if (auto r = reach(nameOrPath, slider); !r) return r;
    // Catches NaN and infinity, which std::from_chars accepts as words, so "slider Volume nan"
    // gets past the command's parser and is refused here.
    if (!std::isfinite(value)) return fail("a slider value must be a number");
    slider->setValue(value);
    return {true, {}};
}

// Sets the value directly rather than tapping an option in the list. The index is checked first:
// with 3 options, 0 to 2 pass and 3 is refused with the count in the message.
UiActionResult UiAutomation::selectDropdown(std::string_view nameOrPath, int index) {
    Dropdown* dropdown = nullptr;
    if (auto r = reach(nameOrPath, dropdown); !r) return r;
    if (index < 0 || index >= static_cast<int>(dropdown->options.size()))
        return fail("'" + std::string(nameOrPath) + "' has no option " + std::to_string(index) + " (it has " +
                    std::to_string(dropdown->options.size()) + ")");
    // Closes whichever list is open before the value changes, so none is left hanging over the UI.
    m_ui.pointer().closeDropdown();
    dropdown->setValue(index);
    return {true, {}};
}

UiActionResult UiAutomation::setToggle(std::string_view nameOrPath, bool isOn) {
    Toggle* toggle = nullptr;
    if (auto r = reach(nameOrPath, toggle); !r) return r;
    // A toggle already in the wanted state counts as done and raises no event. Otherwise it is
    // flipped the way a click does it, so listeners are told.
    if (toggle->isOn() != isOn) m_ui.pointer().activate(*toggle);
    return {true, {}};
}

UiActionResult UiAutomation::clickGuiButton(std::string_view label) {
    if (!m_ui.immediateGui().clickButton(label))
        return fail("no GUI button '" + std::string(label) + "' was drawn");
    return {true, {}};
}

// Reads the component directly, without the layout, so a text that is faded out or off the screen
// still gives its string.
std::optional<std::string> UiAutomation::textOf(std::string_view nameOrPath) const {
    GameObject* object = findUiObject(nameOrPath);
    if (!object) return std::nullopt;
    if (Text* text = object->getComponentInChildren<Text>()) return text->text;
    return std::nullopt;
}

bool UiAutomation::isVisible(std::string_view nameOrPath) const {
    m_ui.refreshLayout();
    const UiLayout& layout = m_ui.layout();
    GameObject* object = findUiObject(nameOrPath);
    const UiElement* e = object ? layout.find(object) : nullptr;
    if (!e || e->alpha <= 0.0f) return false;
    const Rect screen{0.0f, 0.0f, layout.screenSize().x, layout.screenSize().y};
    return e->screenRect.width > 0.0f && e->screenRect.height > 0.0f && e->screenRect.overlaps(screen);
}

std::vector<VisibleElement> UiAutomation::visibleElements() const {
    m_ui.refreshLayout();
    const UiLayout& layout = m_ui.layout();
    const Rect screen{0.0f, 0.0f, layout.screenSize().x, layout.screenSize().y};
    std::vector<VisibleElement> out;
    for (const UiElement& e : layout.elements()) {
        if (!e.object || e.alpha <= 0.0f || !e.screenRect.overlaps(screen)) continue;
        VisibleElement v{objectPath(*e.object), {}, {}, e.screenRect, false};
        v.isCovered = isCoveredIn(layout, e);
        if (auto* s = e.object->getComponent<Selectable>(); s && s->isActiveAndEnabled()) {
            v.isUsable = layout.isUsable(*s);
            if (auto* slider = componentAs<Slider>(s)) {
                v.kind = "slider";
                v.text = formatValue(slider->value());
            } else if (auto* dropdown = componentAs<Dropdown>(s)) {
                v.kind = "dropdown";
                if (!dropdown->options.empty())
                    v.text = dropdown->options[static_cast<std::size_t>(dropdown->value())];
            } else if (auto* toggle = componentAs<Toggle>(s)) {
                v.kind = "toggle";
                v.text = toggle->isOn() ? "on" : "off";
            } else {
                v.kind = "button";
            }
        } else if (auto* text = e.object->getComponent<Text>();
                   text && text->isActiveAndEnabled() && !text->text.empty()) {
            v.kind = "text";
            v.text = text->text;
        } else {
            continue;
        }
        out.push_back(std::move(v));
    }
    return out;
}

bool UiAutomation::isCovered(const GameObject& object) const {
    const UiLayout& layout = m_ui.layout();
    const UiElement* e = layout.find(&object);
    return e && isCoveredIn(layout, *e);
}

std::vector<std::string> UiAutomation::dumpLines() const {
    std::vector<std::string> lines{"UI dump at frame " + std::to_string(Engine::current().time().frameCount())};
    for (const VisibleElement& v : visibleElements())
        lines.push_back(escapeControlCharacters(
            "UI visible: " + v.kind + " '" + v.path + "'" + (v.text.empty() ? "" : " shows '" + v.text + "'") +
            (v.isCovered ? " (covered)" : v.kind != "text" && !v.isUsable ? " (not usable)" : "")));
    return lines;
}

bool UiAutomation::showsText(std::string_view text) const {
    for (const VisibleElement& v : visibleElements())
        if (!v.isCovered && v.text.find(text) != std::string::npos) return true;
    return false;
}

void UiAutomation::registerTimelineCommands(Engine& engine) {
    auto report = [](const char* verb, const std::string& target, const UiActionResult& r) {
        if (r) {
            Debug::log("UI ", verb, " '", target, "'");
        } else {
            Debug::logWarning("UI ", verb, " '", target, "' failed: ", r.message);
        }
    };
    auto number = [](const std::string& word, auto& out) {
        auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
        return ec == std::errc() && ptr == word.data() + word.size();
    };
    engine.addTimelineCommand("click", [this, report](const std::vector<std::string>& args) {
        const std::string name = join(args, 0, args.size());
        report("click", name, click(name));
    });
    engine.addTimelineCommand("slider", [this, report, number](const std::vector<std::string>& args) {
        float value = 0.0f;
        const std::string name = join(args, 0, args.size() - 1);
        if (args.size() < 2 || !number(args.back(), value))
            return report("slider", name, fail("expected 'slider NAME VALUE'"));
        report("slider", name, setSlider(name, value));
    });
    engine.addTimelineCommand("dropdown", [this, report, number](const std::vector<std::string>& args) {
        int index = 0;
        const std::string name = join(args, 0, args.size() - 1);
        if (args.size() < 2 || !number(args.back(), index))
            return report("dropdown", name, fail("expected 'dropdown NAME INDEX'"));
        report("dropdown", name, selectDropdown(name, index));
    });
    engine.addTimelineCommand("toggle", [this, report](const std::vector<std::string>& args) {
        const std::string name = join(args, 0, args.size() - 1);
        if (args.size() < 2 || (args.back() != "on" && args.back() != "off"))
            return report("toggle", name, fail("expected 'toggle NAME on|off'"));
        report("toggle", name, setToggle(name, args.back() == "on"));
    });
    engine.addTimelineCommand("guiclick", [this, report](const std::vector<std::string>& args) {
        const std::string label = join(args, 0, args.size());
        report("guiclick", label, clickGuiButton(label));
    });
    engine.addTimelineCommand("uidump", [this](const std::vector<std::string>&) {
        // On the console whatever its level: a scripted player reads it there.
        std::string block;
        for (const std::string& line : dumpLines()) {
            Debug::log(line);
            block += line + "\n";
        }
        std::fputs(block.c_str(), stdout);
        std::fflush(stdout);
    });
    engine.addTimelineProbe([this](std::string_view text) { return showsText(text); });
}

} // namespace engine
