#pragma once
// PendulumHandler: swings its object between two orientations about an axis, in its local
// frame. Each leg speeds into its end; a leg lasts ceil(1 / speed) frames whatever the frame
// rate, so useful speeds are small (0.01: 100 frames a leg).

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace game {

class PendulumHandler : public engine::Behaviour {
    SD_COMPONENT(PendulumHandler, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(float, speed) = 0.5f;
    SD_PROPERTY(float, upperLimit) = 15.0f;
    SD_PROPERTY(float, lowerLimit) = 0.0f;
    SD_PROPERTY(float, x) = 0.0f;
    SD_PROPERTY(float, y) = 1.0f;
    SD_PROPERTY(float, z) = 0.0f;
    SD_PROPERTY(bool, movingToUpperLimit) = false;
    SD_PROPERTY(bool, positionSet) = false;
    SD_PROPERTY(glm::vec3, upperLimitRotation){0.0f};
    SD_PROPERTY(glm::vec3, lowerLimitRotation){0.0f};
    SD_PROPERTY(glm::vec3, newRotation){0.0f};
    SD_PROPERTY(float, fracJourney) = 0.0f;

    void onEnable() override;
    void update() override;

private:
    bool m_hasLimits = false;
};

} // namespace game
