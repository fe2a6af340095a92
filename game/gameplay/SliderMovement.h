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
    static void bindProperties(engine::PropertyTable& t);

    float currentValue = 0.0f;
    bool changed = false;
    engine::Ref<engine::Slider> slider;

    void lateUpdate() override;
    /// The value is taken from currentValue, not from the argument.
    void SliderValueChanged(float val);

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
