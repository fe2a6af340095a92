#include "UiLayout.h"

#include "ModalScreen.h"

#include "Canvas.h"
#include "CanvasGroup.h"
#include "Dropdown.h"
#include "Graphic.h"
#include "HorizontalLayoutGroup.h"
#include "ModalScreen.h"
#include "RectMask.h"
#include "RectTransform.h"
#include "Selectable.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

namespace {

// Checks the component's own enabled flag, not whether its object is active, so callers that need
// both ask isActiveAndEnabled as well.
template <class T> T* enabledComponent(const GameObject& o) {
    for (const auto& c : o.components())
        if (auto* t = c->as<T>(); t && t->enabled() && !c->isDestroyPending()) return t;
    return nullptr;
}

/// Writes the children's rectangles as a row; the anchor formula then puts them in place.
void arrangeRow(const HorizontalLayoutGroup& group, GameObject& parent, glm::vec2 parentMin,
                glm::vec2 parentSize) {
    std::vector<RectTransform*> kids;
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        GameObject& child = parent.child(i);
        if (!child.activeSelf()) continue;
        if (auto* rt = child.getComponent<RectTransform>()) kids.push_back(rt);
    }
    if (kids.empty()) return;
    const RectOffset& pad = group.padding;
    const float innerWidth = parentSize.x - pad.left - pad.right;
    const float innerHeight = parentSize.y - pad.top - pad.bottom;
    std::vector<glm::vec2> sizes;
    // There is one gap fewer than there are children: three of width 100 with spacing 10 total
    // 320. The early return above keeps the unsigned size() - 1 from wrapping on an empty row.
    float total = group.spacing * static_cast<float>(kids.size() - 1);
    for (RectTransform* rt : kids) {
        sizes.push_back({rt->sizeDelta.x, group.childControlHeight ? innerHeight : rt->sizeDelta.y});
        total += rt->sizeDelta.x;
    }
    // Spare width is shared equally, not in proportion: 80 spare units over four children add 20
    // to each. A row that is already too wide is left as it is.
    if (group.childForceExpandWidth && total < innerWidth) {
        const float extra = (innerWidth - total) / static_cast<float>(kids.size());
        for (auto& s : sizes)
            s.x += extra;
        total = innerWidth;
    }
    const glm::vec2 topLeft{parentMin.x, parentMin.y + parentSize.y};
    float x = parentMin.x + pad.left + (innerWidth - total) * anchorAcross(group.childAlignment);
    const float top = topLeft.y - pad.top;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        RectTransform& rt = *kids[i];
        const glm::vec2 size = sizes[i];
        const glm::vec2 min{x, top - (innerHeight - size.y) * anchorDown(group.childAlignment) - size.y};
        // This is the inverse of the anchor formula in visit. With both anchors on the parent's
        // top-left corner, sizeDelta is the whole size and the position is the pivot's offset from
        // that corner, so an unscaled child lands exactly at min.
        rt.anchorMin = rt.anchorMax = {0.0f, 1.0f};
        rt.sizeDelta = size;
        rt.anchoredPosition = min + rt.pivot * size - topLeft;
        x += size.x + group.spacing;
    }
}

} // namespace

// Only x and y of the scale are kept, because visit reads nothing else of it.
UiLayout::RectInputs UiLayout::RectInputs::of(const RectTransform& rt) {
    const glm::vec3& scale = rt.gameObject().transform().localScale();
    return {&rt, rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition, rt.sizeDelta, {scale.x, scale.y}};
}

UiLayout::GroupInputs UiLayout::GroupInputs::of(const CanvasGroup& g) {
    return {&g, g.alpha, g.interactable, g.blocksRaycasts, g.ignoreParentGroups};
}

UiLayout::CanvasInputs UiLayout::CanvasInputs::of(const Canvas& c) {
    return {&c, c.sortingOrder, static_cast<int>(c.scaleMode), c.referenceResolution, c.matchWidthOrHeight,
            c.scaleFactor};
}

UiLayout::RowInputs UiLayout::RowInputs::of(const HorizontalLayoutGroup& g) {
    return {&g,
            g.spacing,
            g.padding.left,
            g.padding.right,
            g.padding.top,
            g.padding.bottom,
            static_cast<int>(g.childAlignment),
            g.childControlHeight,
            g.childForceExpandWidth};
}

// Follows the component pointers stored by the last rebuild, so those components must still exist.
// forget does not trim these records, so once a recorded component is destroyed a rebuild has to
// come before the next call.
bool UiLayout::haveInputsChanged(glm::vec2 screenSize) const {
    if (screenSize != m_screenSize) return true;
    for (const RectInputs& r : m_rectInputs)
        if (!(RectInputs::of(*r.rectTransform) == r)) return true;
    for (const GroupInputs& g : m_groupInputs)
        if (!(GroupInputs::of(*g.group) == g)) return true;
    for (const CanvasInputs& c : m_canvasInputs)
        if (!(CanvasInputs::of(*c.canvas) == c)) return true;
    for (const RowInputs& r : m_rowInputs)
        if (!(RowInputs::of(*r.row) == r)) return true;
    return false;
}

void UiLayout::rebuild(glm::vec2 screenSize, const std::vector<Canvas*>& liveCanvases) {
    m_screenSize = screenSize;
    m_elements.clear();
    m_index.clear();
    m_rectInputs.clear();
    m_groupInputs.clear();
    m_canvasInputs.clear();
    m_rowInputs.clear();
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : liveCanvases) {
        if (canvas->isDestroyPending()) continue;
        bool isNested = false;
        for (const GameObject* o = canvas->gameObject().parent(); o && !isNested; o = o->parent())
            isNested = enabledComponent<Canvas>(*o) != nullptr;
        if (!isNested) canvases.push_back(canvas);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : canvases) {
        m_canvasInputs.push_back(CanvasInputs::of(*canvas));
        const float scale = canvas->scaleFor(screenSize);
        visit(canvas->gameObject(), *canvas, {0.0f, 0.0f}, screenSize / scale, Frame{}, scale, 1.0f, true,
              true, true, nullptr);
    }
    m_selectables.clear();
    m_modals.clear();
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        GameObject* object = m_elements[i].object;
        m_index[object] = i;
        if (!object) continue;
        if (auto* selectable = object->getComponent<Selectable>()) m_selectables.emplace_back(i, selectable);
        if (object->getComponent<ModalScreen>()) m_modals.push_back(i);
    }
}

GameObject* UiLayout::topModal() const {
    for (auto it = m_modals.rbegin(); it != m_modals.rend(); ++it)
        if (GameObject* object = m_elements[*it].object) return object;
    return nullptr;
}

void UiLayout::visit(GameObject& object, Canvas& canvas, glm::vec2 parentMin, glm::vec2 parentSize,
                     const Frame& parentFrame, float canvasScale, float alpha, bool blocks, bool interactable,
                     bool isRoot, const Rect* clip) {
    // parentMin and parentSize are in the parent's own units, and parentFrame maps those to canvas
    // units. The root, and an object without a RectTransform, take over the rectangle and frame
    // they are given.
    RectTransform* rt = object.getComponent<RectTransform>();
    glm::vec2 ownMin = parentMin, size = parentSize;
    Frame frame = parentFrame;
    if (rt && !isRoot) {
        // In a parent spanning 0 to 200, anchors 0.25 and 0.75 span 50 to 150, and a sizeDelta of
        // -20 makes the width 80. With equal anchors sizeDelta is the width itself.
        const glm::vec2 anchorLow = parentMin + parentSize * rt->anchorMin;
        const glm::vec2 anchorHigh = parentMin + parentSize * rt->anchorMax;
        size = anchorHigh - anchorLow + rt->sizeDelta;
        const glm::vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * rt->pivot + rt->anchoredPosition;
        const glm::vec2 scale{object.transform().localScale().x, object.transform().localScale().y};
        // The object's own units start at its pivot and are scaled about it.
        frame.origin = parentFrame.origin + parentFrame.scale * pivotAt;
        frame.scale = parentFrame.scale * scale;
        ownMin = -rt->pivot * size;
    }
    // A negative scale swaps the corners, so low and high are sorted out again with min and max.
    const glm::vec2 cornerA = frame.origin + frame.scale * ownMin;
    const glm::vec2 cornerB = frame.origin + frame.scale * (ownMin + size);
    const glm::vec2 low = glm::min(cornerA, cornerB) * canvasScale,
                    high = glm::max(cornerA, cornerB) * canvasScale;
    UiElement e;
    e.object = &object;
    e.rectTransform = rt;
    e.canvas = &canvas;
    // Layout y runs upwards and screen y downwards, so the top edge is the screen height minus
    // high.y: 1080 - 1000 gives 80.
    e.screenRect = {low.x, m_screenSize.y - high.y, high.x - low.x, high.y - low.y};
    e.pixelScale = glm::abs(frame.scale) * canvasScale;
    // The switches are this call's own copies, so a group affects its object and everything below
    // it but not its siblings. ignoreParentGroups starts afresh instead of combining.
    if (auto* group = enabledComponent<CanvasGroup>(object)) {
        m_groupInputs.push_back(GroupInputs::of(*group));
        if (group->ignoreParentGroups) {
            alpha = group->alpha;
            blocks = group->blocksRaycasts;
            interactable = group->interactable;
        } else {
            alpha *= group->alpha;
            blocks = blocks && group->blocksRaycasts;
            interactable = interactable && group->interactable;
        }
    }
    e.alpha = std::clamp(alpha, 0.0f, 1.0f);
    e.blocksRaycasts = blocks;
    e.interactable = interactable;
    if (clip) {
        e.isClipped = true;
        e.clip = *clip;
    }
    if (rt) {
        rt->setComputed(size, e.screenRect, e.pixelScale);
        // Recorded after the parent's row has written its values, so arrangeRow's own writes do
        // not count as a change at the next check.
        m_rectInputs.push_back(RectInputs::of(*rt));
    }
    m_elements.push_back(e);

    // A mask narrows the clip of everything below it to its own rectangle.
    Rect childClip;
    const Rect* below = clip;
    if (enabledComponent<RectMask>(object)) {
        const Rect& r = e.screenRect;
        if (clip) {
            // Keeping to at or above from makes masks that don't overlap give an empty clip, not a
            // negative one: 0 to 100 inside 150 to 300 becomes 150 to 150.
            const glm::vec2 from = glm::max(r.min(), clip->min()),
                            to = glm::max(from, glm::min(r.max(), clip->max()));
            childClip = {from.x, from.y, to.x - from.x, to.y - from.y};
        } else {
            childClip = r;
        }
        below = &childClip;
    }

    if (auto* row = enabledComponent<HorizontalLayoutGroup>(object)) {
        m_rowInputs.push_back(RowInputs::of(*row));
        // Has to run before the children are visited, since it writes the anchors, sizes and
        // positions their visits read.
        arrangeRow(*row, object, ownMin, size);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = object.child(i);
        if (child.activeInHierarchy() && !child.isDestroyPending())
            visit(child, canvas, ownMin, size, frame, canvasScale, alpha, blocks, interactable, false, below);
    }
}

void UiLayout::forget(const GameObject* object) {
    auto it = m_index.find(object);
    if (it == m_index.end()) return;
    // The entry is blanked, not erased, because m_index holds positions that erasing would shift.
    UiElement& e = m_elements[it->second];
    e.object = nullptr;
    e.rectTransform = nullptr;
    e.blocksRaycasts = false;
    e.interactable = false;
    m_index.erase(it);
}

void UiLayout::forget(const Canvas* canvas) {
    for (UiElement& e : m_elements)
        if (e.canvas == canvas && e.object) forget(e.object);
}

void UiLayout::forgetControl(const Component& component) {
    std::erase_if(m_selectables, [&](const auto& entry) { return entry.second == &component; });
    if (component.as<ModalScreen>()) {
        auto it = m_index.find(&component.gameObject());
        if (it != m_index.end()) std::erase(m_modals, it->second);
    }
}

const UiElement* UiLayout::find(const GameObject* object) const {
    auto it = m_index.find(object);
    return it == m_index.end() ? nullptr : &m_elements[it->second];
}

bool UiLayout::isInside(const GameObject& object, const GameObject* modal) {
    if (!modal) return true;
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == modal) return true;
    return false;
}

UiHit UiLayout::hitTest(glm::vec2 point) const {
    // Runs from the topmost element down, and the first hit ends the search even when no control
    // is found, so a plain panel shields what lies behind it.
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        const UiElement& e = *it;
        if (!e.object || !e.blocksRaycasts || !e.screenRect.contains(point) || (e.isClipped && !e.clip.contains(point)))
            continue;
        const glm::vec2 uv{(point.x - e.screenRect.x) / std::max(e.screenRect.width, 1e-6f),
                           1.0f - (point.y - e.screenRect.y) / std::max(e.screenRect.height, 1e-6f)};
        Graphic* hitGraphic = nullptr;
        bool isHit = false;
        bool hasGraphic = false;
        for (const auto& c : e.object->components()) {
            auto* g = c->as<Graphic>();
            if (!g || !g->isActiveAndEnabled()) continue;
            // Set before raycastTarget is tested, so a control whose graphics all decline the
            // pointer does not count as drawing itself.
            hasGraphic = true;
            if (g->raycastTarget && g->isHitAt(uv)) {
                hitGraphic = g;
                isHit = true;
                break;
            }
        }
        // Controls that draw themselves (a bare slider, toggle or drop-down) are their own target.
        if (!hasGraphic && enabledComponent<Selectable>(*e.object)) isHit = true;
        if (!isHit) continue;
        UiHit hit{&e, hitGraphic, nullptr};
        for (GameObject* o = e.object; o; o = o->parent()) {
            if (auto* s = enabledComponent<Selectable>(*o)) {
                if (s->isActiveAndEnabled()) {
                    hit.selectable = s;
                    break;
                }
            }
            if (o == &e.canvas->gameObject()) break;
        }
        return hit;
    }
    return {};
}

bool UiLayout::isUsable(const Selectable& s) const {
    if (!s.interactable || !s.isActiveAndEnabled()) return false;
    // An object that was not laid out, or has been forgotten, has no entry and is not usable.
    const UiElement* e = find(&s.gameObject());
    return e && e->interactable;
}

std::vector<Rect> UiLayout::optionRects(const Dropdown& dropdown) const {
    std::vector<Rect> rects;
    const UiElement* e = find(&dropdown.gameObject());
    if (!e) return rects;
    const Rect& r = e->screenRect;
    const float n = static_cast<float>(dropdown.options.size());
    // Opens upwards only when the list would pass the bottom and fits above. On a screen 600 high,
    // a box at 500 of height 30 with 5 options would end at 680, while above it the list starts at
    // 350, so it opens up.
    const bool opensUp = r.y + r.height * (n + 1.0f) > m_screenSize.y && r.y - r.height * n >= 0.0f;
    for (std::size_t i = 0; i < dropdown.options.size(); ++i) {
        const float k = static_cast<float>(i);
        // Option 0 is at the top either way. In that example the options start at 350 and the
        // last, at 470, touches the box.
        const float y = opensUp ? r.y - r.height * (n - k) : r.y + r.height * (k + 1.0f);
        rects.push_back({r.x, y, r.width, r.height});
    }
    return rects;
}

} // namespace engine
