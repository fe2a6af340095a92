#include "Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

SD_PROPERTY_TABLE(Slider)

void Slider::setRange(float minValue, float maxValue) {
    m_minValue = minValue;
    m_maxValue = maxValue;
    setValue(m_value);
}

void Slider::setWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    setValue(m_value);
}

float Slider::constrain(float v) const {
    // NaN would pass through the clamp and then never equal m_value, so non-finite input becomes
    // m_minValue.
    if (!std::isfinite(v)) v = m_minValue;
    // The range may run backwards, such as 10 to 0, but std::clamp needs ordered bounds.
    const float lo = std::min(m_minValue, m_maxValue), hi = std::max(m_minValue, m_maxValue);
    v = std::clamp(v, lo, hi);
    return m_wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    const float next = constrain(v);
    if (next == m_value) return;
    m_value = next;
    updateVisuals();
    onValueChanged.invoke(m_value);
}

void Slider::setValueWithoutNotify(float v) {
    m_value = constrain(v);
    updateVisuals();
}

float Slider::normalizedValue() const {
    // A range of zero length would divide by zero.
    if (m_maxValue == m_minValue) return 0.0f;
    return std::clamp((m_value - m_minValue) / (m_maxValue - m_minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float fraction) {
    // For a range from 10 to 0, a fraction of 0.25 gives 7.5.
    setValue(m_minValue + std::clamp(fraction, 0.0f, 1.0f) * (m_maxValue - m_minValue));
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    const bool isVertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool isReversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = isVertical ? 1 : 0;
    if (RectTransform* fill = fillRect.get()) {
        // Reversed directions fill from the far end: at 0.3 the fill spans 0.7 to 1 and the handle
        // sits at 0.7.
        fill->anchorMin[axis] = isReversed ? 1.0f - n : 0.0f;
        fill->anchorMax[axis] = isReversed ? 1.0f : n;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[axis] = handle->anchorMax[axis] = isReversed ? 1.0f - n : n;
    }
}

} // namespace engine
