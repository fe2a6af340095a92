#pragma once
// ScaleUpDown: a pulse. Every frame the object's size swings between targetScale and
// targetScale + length; with the defaults between 1.0 and 1.1, once every 2 seconds of game time.

#include "engine/core/Component.h"

namespace game {

class ScaleUpDown : public engine::Behaviour {
    SD_COMPONENT(ScaleUpDown, engine::Behaviour)

public:
    float scalingTime = 0.0f;
    float length = 0.1f; // the amplitude
    float scalingSpeed = 0.1f;
    float targetScale = 1.0f; // the base size

    void update() override;
};

} // namespace game
