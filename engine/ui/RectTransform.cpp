#include "RectTransform.h"

namespace engine {

SD_PROPERTY_TABLE(RectTransform)

void RectTransform::place(Anchor anchor, glm::vec2 position, glm::vec2 size) {
    if (anchor == Anchor::Stretch) {
        anchorMin = {0.0f, 0.0f};
        anchorMax = {1.0f, 1.0f};
        pivot = {0.5f, 0.5f};
    } else {
        const int i = static_cast<int>(anchor);
        // Relies on Anchor's order, rows of three from the top left: Right is 5, so column 2 and
        // row 1 give (1, 0.5), y being up.
        const glm::vec2 point{static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
        anchorMin = anchorMax = pivot = point;
    }
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    // The centred pivot shifts by half the margins' difference: 10 left and 30 right give a width
    // delta of -40 and x of -10.
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

Rect RectTransform::rect() const {
    return {-pivot.x * m_size.x, -pivot.y * m_size.y, m_size.x, m_size.y};
}

} // namespace engine
