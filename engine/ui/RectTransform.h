#pragma once
// RectTransform: the rectangle of a UI object inside its parent's rectangle, in canvas units
// with y up. Anchors are fractions of the parent's rectangle; the object's pivot sits at the
// anchors' pivot-weighted point plus the anchored position; its size is the anchors' span plus
// sizeDelta. The object's transform scale (x, y) scales it about its pivot, children included.
// The UI layer works the rectangles out every frame; rect() and screenRect() read the last ones.

#include "Rect.h"
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace engine {

/// Anchor presets: a point of the parent's rectangle, or all of it.
enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, Stretch };

class RectTransform : public Component {
    SD_COMPONENT(RectTransform, Component)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(glm::vec2, anchorMin){0.5f, 0.5f};
    SD_PROPERTY(glm::vec2, anchorMax){0.5f, 0.5f};
    SD_PROPERTY(glm::vec2, pivot){0.5f, 0.5f};
    SD_PROPERTY(glm::vec2, anchoredPosition){0.0f, 0.0f};
    SD_PROPERTY(glm::vec2, sizeDelta){100.0f, 100.0f};

    /// Anchors and pivot at a preset point, then position and size. Stretch fills the parent,
    /// `size` then being the (usually negative) difference from its size.
    void place(Anchor anchor, glm::vec2 position, glm::vec2 size);
    /// Fills the parent less the margins (left, bottom, right, top).
    void stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

    /// The rectangle in its own units around its pivot (x, y at -pivot × size), last frame.
    Rect rect() const;
    /// The rectangle in screen pixels from the top-left corner, last frame.
    const Rect& screenRect() const { return m_screenRect; }
    /// Canvas units to screen pixels, times every scale down to this object.
    glm::vec2 pixelScale() const { return m_pixelScale; }

    // Set by the layout pass.
    void setComputed(glm::vec2 size, const Rect& screenRect, glm::vec2 pixelScale) {
        m_size = size;
        m_screenRect = screenRect;
        m_pixelScale = pixelScale;
    }

private:
    glm::vec2 m_size{0.0f};
    Rect m_screenRect;
    glm::vec2 m_pixelScale{1.0f};
};

} // namespace engine
