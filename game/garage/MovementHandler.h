#pragma once
// MovementHandler: slides its object back and forth between two points on an axis, in its local
// frame. Each leg starts slowly and speeds into its end: every frame moves a growing fraction of
// the way left, the fraction growing by `speed` per frame.

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace game {

class MovementHandler : public engine::Behaviour {
    SD_COMPONENT(MovementHandler, engine::Behaviour)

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
    SD_PROPERTY(glm::vec3, upperLimitPosition){0.0f};
    SD_PROPERTY(glm::vec3, lowerLimitPosition){0.0f};
    SD_PROPERTY(glm::vec3, newPosition){0.0f};
    SD_PROPERTY(float, fracJourney) = 0.0f;

    void onEnable() override;
    void update() override;

private:
    bool m_hasLimits = false;
};

} // namespace game
