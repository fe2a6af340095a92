#pragma once
// Moves the result screen's distance slider: one adjustment, after the frame's updates, each
// time a change is asked for.

#include "engine/core/Component.h"

namespace engine {
class Slider;
}

namespace game {

class SliderMovement : public engine::Behaviour {
    SD_COMPONENT(SliderMovement, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(float, currentValue) = 0.0f;
    SD_PROPERTY(bool, changed) = false;
    SD_PROPERTY(engine::Ref<engine::Slider>, slider);

    void lateUpdate() override;
    /// The value is taken from currentValue, not from the argument.
    void SliderValueChanged(float val);

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
