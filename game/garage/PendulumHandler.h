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
    static void bindProperties(engine::PropertyTable& t);

    float speed = 0.5f;
    float upperLimit = 15.0f;
    float lowerLimit = 0.0f;
    float x = 0.0f;
    float y = 1.0f;
    float z = 0.0f;
    bool movingToUpperLimit = false;
    bool positionSet = false;
    glm::vec3 upperLimitRotation{0.0f};
    glm::vec3 lowerLimitRotation{0.0f};
    glm::vec3 newRotation{0.0f};
    float fracJourney = 0.0f;

    void onEnable() override;
    void update() override;

private:
    bool m_hasLimits = false;
};

} // namespace game
