#include "PendulumHandler.h"

#include "PropMath.h"
#include "engine/core/Engine.h"

namespace game {

SD_PROPERTY_TABLE(PendulumHandler)

void PendulumHandler::onEnable() {
    // The first limits are kept when the object is enabled again; measuring from a tilted pose
    // would shift the whole swing.
    if (m_hasLimits) return;
    m_hasLimits = true;
    const glm::vec3 e = transform().localEulerAngles();
    const glm::vec3 axis{x, y, z};
    upperLimitRotation = e + upperLimit * axis;
    lowerLimitRotation = e + lowerLimit * axis;
}

void PendulumHandler::update() {
    fracJourney += speed;
    if (!positionSet) {
        newRotation = movingToUpperLimit ? upperLimitRotation : lowerLimitRotation;
        positionSet = true;
    }
    // The share depends on frame time although the leg's length does not. At speed 0.01 and 0.02 s
    // a frame the last share is about 0.02, and a leg covers roughly two thirds of the angle it
    // had left at its start.
    const float t = static_cast<float>(engine::time().deltaTime()) * fracJourney;
    const glm::vec3 current = transform().localEulerAngles();
    // Each axis turns the shorter way, so a limit of -15 and a reading of 345 count as the same
    // angle: their difference of -360 comes to 0.
    transform().setLocalEulerAngles({propmath::lerpAngle(current.x, newRotation.x, t),
                                     propmath::lerpAngle(current.y, newRotation.y, t),
                                     propmath::lerpAngle(current.z, newRotation.z, t)});
    // Unlike the slide, the leg ends on the fraction alone.
    if (fracJourney >= 1.0f) {
        positionSet = false;
        fracJourney = 0.0f;
        movingToUpperLimit = !movingToUpperLimit;
    }
}

} // namespace game
