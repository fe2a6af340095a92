/*
 * Slides an object between two local positions. onEnable() fixes both ends once; update() picks
 * the end to head for, moves a share of the remaining way and turns round when that share reaches
 * 1. positionSet tells whether the current leg has its target yet.
 */
#include "MovementHandler.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace game {

void MovementHandler::bindProperties(engine::PropertyTable& t) {
    t.property("speed", &MovementHandler::speed);
    t.property("upperLimit", &MovementHandler::upperLimit);
    t.property("lowerLimit", &MovementHandler::lowerLimit);
    t.property("x", &MovementHandler::x);
    t.property("y", &MovementHandler::y);
    t.property("z", &MovementHandler::z);
    t.property("movingToUpperLimit", &MovementHandler::movingToUpperLimit);
    t.property("positionSet", &MovementHandler::positionSet);
    t.property("upperLimitPosition", &MovementHandler::upperLimitPosition);
    t.property("lowerLimitPosition", &MovementHandler::lowerLimitPosition);
    t.property("newPosition", &MovementHandler::newPosition);
    t.property("fracJourney", &MovementHandler::fracJourney);
}

void MovementHandler::onEnable() {
    // Enabling the object again in the middle of a leg must not measure the ends from where it
    // then stands, or the whole track would shift.
    if (m_hasLimits) return;
    m_hasLimits = true;
    const glm::vec3 p = transform().localPosition();
    const glm::vec3 axis{x, y, z};
    upperLimitPosition = p + upperLimit * axis;
    lowerLimitPosition = p + lowerLimit * axis;
}

void MovementHandler::update() {
    fracJourney += speed;
    if (!positionSet) {
        newPosition = movingToUpperLimit ? upperLimitPosition : lowerLimitPosition;
        positionSet = true;
    }
    const auto dt = static_cast<float>(engine::time().deltaTime());
    const glm::vec3 from = transform().localPosition();
    transform().setLocalPosition(from + (newPosition - from) * std::clamp(fracJourney * dt, 0.0f, 1.0f));
    // At 0.02 s a frame and speed 0.5 the share reaches 1 when fracJourney is about 50, some 100
    // frames into the leg. The clamped step above has then landed on the target, so the next leg
    // starts from the end itself.
    if (fracJourney * static_cast<float>(engine::time().deltaTime()) >= 1.0f) {
        positionSet = false;
        fracJourney = 0.0f;
        movingToUpperLimit = !movingToUpperLimit;
    }
}

} // namespace game
