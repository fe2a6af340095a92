#pragma once
// ScaleUpDown: pulses its object's size between targetScale and targetScale + length, with a
// period of 2 * length / scalingSpeed seconds of game time.

#include "engine/core/Component.h"

namespace game {

class ScaleUpDown : public engine::Behaviour {
    SD_COMPONENT(ScaleUpDown, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(float, scalingTime) = 0.0f;
    SD_PROPERTY(float, length) = 0.1f;
    SD_PROPERTY(float, scalingSpeed) = 0.1f;
    SD_PROPERTY(float, targetScale) = 1.0f;

    void update() override;
};

} // namespace game
