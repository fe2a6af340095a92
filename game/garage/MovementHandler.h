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
    static void bindProperties(engine::PropertyTable& t);

    float speed = 0.5f;
    float upperLimit = 15.0f;
    float lowerLimit = 0.0f;
    float x = 0.0f;
    float y = 1.0f;
    float z = 0.0f;
    bool movingToUpperLimit = false;
    bool positionSet = false;
    glm::vec3 upperLimitPosition{0.0f};
    glm::vec3 lowerLimitPosition{0.0f};
    glm::vec3 newPosition{0.0f};
    float fracJourney = 0.0f;

    void onEnable() override;
    void update() override;

private:
    bool m_hasLimits = false;
};

} // namespace game
