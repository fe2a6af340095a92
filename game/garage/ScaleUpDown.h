#pragma once
// ScaleUpDown: pulses its object's size between targetScale and targetScale + length, with a
// period of 2 * length / scalingSpeed seconds of game time.

#include "engine/core/Component.h"

namespace game {

class ScaleUpDown : public engine::Behaviour {
    SD_COMPONENT(ScaleUpDown, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t);

    float scalingTime = 0.0f;
    float length = 0.1f;
    float scalingSpeed = 0.1f;
    float targetScale = 1.0f;

    void update() override;
};

} // namespace game
