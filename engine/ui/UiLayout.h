#pragma once
// UiLayout: the layout pass. It finds the canvases of the loaded scenes, works out every active
// UI object's rectangle on the screen (canvas scaling, anchors, pivots, scales, layout groups)
// and the opacity and input switches its canvas groups give it, and lists the objects in
// drawing order: canvases by sorting order, then each canvas's objects parent before children,
// in sibling order. Later in the list is drawn on top and is hit first.

#include "Rect.h"

#include <glm/vec2.hpp>

#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Canvas;
class Component;
class CanvasGroup;
class HorizontalLayoutGroup;
class Dropdown;
class GameObject;
class Graphic;
class RectTransform;
class Selectable;

struct UiElement {
    GameObject* object = nullptr;
    RectTransform* rectTransform = nullptr;
    Canvas* canvas = nullptr;
    /// Pixels from the screen's top-left corner.
    Rect screenRect;
    /// Pixels per unit of the object's own rectangle.
    glm::vec2 pixelScale{1.0f};
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    /// Masks above it limit where it shows and takes clicks.
    bool isClipped = false;
    Rect clip;
};

/// What the pointer would hit at a point.
struct UiHit {
    const UiElement* element = nullptr;
    Graphic* graphic = nullptr;
    /// The control that takes the click: the nearest selectable from the hit object upwards.
    Selectable* selectable = nullptr;
};

class UiLayout {
public:
    /// Lays out the given canvases (live ones, in hierarchy order; a canvas inside another
    /// is laid out as part of the outer one).
    void rebuild(glm::vec2 screenSize, const std::vector<Canvas*>& canvases);
    /// Whether a value the last rebuild read has changed since: a rectangle's anchors, pivot,
    /// position or size, a UI object's scale, a canvas's or canvas group's or layout group's
    /// settings, the screen's size. Components coming and going are not seen here.
    bool haveInputsChanged(glm::vec2 screenSize) const;
    /// Every object laid out, in drawing order. An entry whose object has gone since (switched
    /// off or destroyed, see forget) has no object and takes no input.
    const std::vector<UiElement>& elements() const { return m_elements; }
    /// Takes an object out of what was laid out, when its UI goes (switched off or destroyed)
    /// between two layouts: input between them must not reach it, or its freed memory.
    void forget(const GameObject* object);
    /// The same for every object of a canvas that goes.
    void forget(const Canvas* canvas);
    /// The same for a control or a modal screen that goes while its object stays.
    void forgetControl(const Component& component);
    const UiElement* find(const GameObject* object) const;
    glm::vec2 screenSize() const { return m_screenSize; }

    /// The modal screen that owns the input: the last shown in drawing order, if any (the modal
    /// screens are found once per layout, not every frame).
    GameObject* topModal() const;
    /// Whether `object` is the modal screen `modal` or under it (everything is, with no modal).
    static bool isInside(const GameObject& object, const GameObject* modal);

    /// The topmost raycast target at a point (pixels), and the control it belongs to.
    UiHit hitTest(glm::vec2 point) const;
    /// A selectable that can be used now: enabled, interactable, in interactable groups.
    bool isUsable(const Selectable& selectable) const;
    /// Where an open drop-down shows its options, one rectangle each.
    std::vector<Rect> optionRects(const Dropdown& dropdown) const;

    /// Calls `f(element, selectable)` for each control laid out, in drawing order. The controls
    /// and modal screens are found once per layout, not every frame.
    template <class F>
    void forEachSelectable(F&& f) const {
        for (const auto& [index, selectable] : m_selectables)
            if (m_elements[index].object) f(m_elements[index], *selectable);
    }

private:
    struct Frame {
        glm::vec2 origin{0.0f};
        glm::vec2 scale{1.0f};
    };
    void visit(GameObject& object, Canvas& canvas, glm::vec2 parentMin, glm::vec2 parentSize,
               const Frame& parentFrame, float canvasScale, float alpha, bool blocks, bool interactable,
               bool isRoot, const Rect* clip);

    // What the last rebuild read, to tell whether it would come out differently now.
    struct RectInputs {
        const RectTransform* rectTransform;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, scale;
        bool operator==(const RectInputs&) const = default;
        static RectInputs of(const RectTransform& rt);
    };
    struct GroupInputs {
        const CanvasGroup* group;
        float alpha;
        bool interactable, blocksRaycasts, ignoreParentGroups;
        bool operator==(const GroupInputs&) const = default;
        static GroupInputs of(const CanvasGroup& g);
    };
    struct CanvasInputs {
        const Canvas* canvas;
        int sortingOrder;
        int scaleMode;
        glm::vec2 referenceResolution;
        float matchWidthOrHeight, scaleFactor;
        bool operator==(const CanvasInputs&) const = default;
        static CanvasInputs of(const Canvas& c);
    };
    struct RowInputs {
        const HorizontalLayoutGroup* row;
        float spacing, left, right, top, bottom;
        int alignment;
        bool childControlHeight, childForceExpandWidth;
        bool operator==(const RowInputs&) const = default;
        static RowInputs of(const HorizontalLayoutGroup& g);
    };
    std::vector<RectInputs> m_rectInputs;
    std::vector<GroupInputs> m_groupInputs;
    std::vector<CanvasInputs> m_canvasInputs;
    std::vector<RowInputs> m_rowInputs;

    std::vector<UiElement> m_elements;
    std::unordered_map<const GameObject*, std::size_t> m_index;
    std::vector<std::pair<std::size_t, Selectable*>> m_selectables;
    std::vector<std::size_t> m_modals;
    glm::vec2 m_screenSize{0.0f};
};

} // namespace engine
