#pragma once
// Slider: a value between a minimum and a maximum, set by dragging along it (or with the arrow
// keys when focused). onValueChanged fires for every change while dragging. Its fill and
// handle rectangles, when set, follow the value; otherwise it draws a track, fill and handle.

#include "RectTransform.h"
#include "Selectable.h"

namespace engine {

class Slider : public Selectable {
    SD_COMPONENT(Slider, Selectable)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    SD_PROPERTY(Event<float>, onValueChanged);
    SD_PROPERTY(Direction, direction) = Direction::LeftToRight;
    /// Followed by the value when set: the fill's anchors span 0..value, the handle sits at it.
    SD_PROPERTY(Ref<RectTransform>, fillRect);
    SD_PROPERTY(Ref<RectTransform>, handleRect);
    SD_PROPERTY(Color, trackColor){0.15f, 0.15f, 0.18f, 0.85f};
    SD_PROPERTY(Color, fillColor){0.30f, 0.62f, 0.95f, 1.0f};
    SD_PROPERTY(Color, handleColor) = colors::white;

    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    bool wholeNumbers() const { return m_wholeNumbers; }
    void setRange(float minValue, float maxValue);
    void setWholeNumbers(bool whole);

    float value() const { return m_value; }
    /// Clamped to the range and, with whole numbers, rounded; raises onValueChanged on a change.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    /// The value as a fraction of the range.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    void onEnable() override { updateVisuals(); }

private:
    float constrain(float value) const;
    void updateVisuals();

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
};

} // namespace engine
