#include "WalkCycle.h"

#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {

SD_PROPERTY_TABLE(WalkCycle)

void WalkCycle::update() {
    if (!walk) return;
    const float dt = static_cast<float>(engine::time().deltaTime());
    glm::vec3 v = walk->velocity();
    v.y = 0.0f;
    const float speed = walk->isGrounded() ? glm::length(v) : 0.0f;
    // The limbs take about a tenth of a second to follow a change of speed.
    m_pace += (speed - m_pace) * (1.0f - std::exp(-10.0f * dt));
    const float stride = strideLength * (1.0f + 0.2f * std::max(m_pace / walkingPace - 1.0f, 0.0f));
    m_phase = std::fmod(m_phase + m_pace * dt / stride, 1.0f);
}

void WalkCycle::lateUpdate() {
    if (engine::Engine::current().isPictureDue()) pose();
}

void WalkCycle::pose() {
    // Up to a walking pace the swing grows with it; running adds a half more, at most.
    const float k = walkingPace > 0.0f ? m_pace / walkingPace : 0.0f;
    const float reach = std::min(k, 1.0f) + 0.5f * std::clamp(k - 1.0f, 0.0f, 1.0f);
    const float turn = 6.2831853f * m_phase;
    const float forward = std::sin(turn);     // the left leg's swing forward, -1..1
    const float swingingOn = std::cos(turn);  // > 0 while the left leg moves forward
    auto turnX = [](const engine::Ref<engine::GameObject>& joint, float degrees) {
        if (joint) joint->transform().setLocalEulerAngles({degrees, 0.0f, 0.0f});
    };
    // A negative turn about x carries a hanging limb forward.
    turnX(leftHip, -legSwing * reach * forward);
    turnX(rightHip, legSwing * reach * forward);
    turnX(leftKnee, kneeBend * reach * std::max(swingingOn, 0.0f));
    turnX(rightKnee, kneeBend * reach * std::max(-swingingOn, 0.0f));
    turnX(leftShoulder, armSwing * reach * forward);
    turnX(rightShoulder, -armSwing * reach * forward);
    turnX(leftElbow, -(8.0f + 22.0f * reach));
    turnX(rightElbow, -(8.0f + 22.0f * reach));
    if (figure) {
        // Lowest with the legs apart, and a lean into a run.
        figure->transform().setLocalPosition({0.0f, -0.05f * reach * std::abs(forward), 0.0f});
        figure->transform().setLocalEulerAngles({8.0f * std::clamp(k - 1.0f, 0.0f, 1.0f), 0.0f, 0.0f});
    }
}

} // namespace game
