#pragma once
// UiLayout: the layout pass. It finds the canvases of the loaded scenes, works out every active
// UI object's rectangle on the screen (canvas scaling, anchors, pivots, scales, layout groups)
// and the opacity and input switches its canvas groups give it, and lists the objects in
// drawing order: canvases by sorting order, then each canvas's objects parent before children,
// in sibling order. Later in the list is drawn on top and is hit first.

#include "Rect.h"

#include <glm/vec2.hpp>

#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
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
    void rebuild(glm::vec2 screenSize);
    const std::vector<UiElement>& elements() const { return m_elements; }
    const UiElement* find(const GameObject* object) const;
    glm::vec2 screenSize() const { return m_screenSize; }

    /// The topmost raycast target at a point (pixels), and the control it belongs to.
    UiHit hitTest(glm::vec2 point) const;
    /// A selectable that can be used now: enabled, interactable, in interactable groups.
    bool isUsable(const Selectable& selectable) const;
    /// Where an open drop-down shows its options, one rectangle each.
    std::vector<Rect> optionRects(const Dropdown& dropdown) const;

private:
    struct Frame {
        glm::vec2 origin{0.0f};
        glm::vec2 scale{1.0f};
    };
    void visit(GameObject& object, Canvas& canvas, glm::vec2 parentMin, glm::vec2 parentSize,
               const Frame& parentFrame, float canvasScale, float alpha, bool blocks, bool interactable,
               bool isRoot, const Rect* clip);

    std::vector<UiElement> m_elements;
    std::unordered_map<const GameObject*, std::size_t> m_index;
    glm::vec2 m_screenSize{0.0f};
};

} // namespace engine
