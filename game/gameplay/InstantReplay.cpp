#include "InstantReplay.h"

#include "GameController.h"
#include "engine/core/Engine.h"
#include "engine/core/PropertyTable.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr double kStep = 0.02; // the physics step the poses are recorded at
// A car is settled when all four wheels have touched for this many steps after landing.
constexpr int kSettleSteps = 25;

void setPose(engine::GameObject& object, const glm::vec3& position, const glm::quat& rotation) {
    object.transform().setPosition(position);
    object.transform().setRotation(rotation);
}

} // namespace

void InstantReplay::bindMethods(engine::MethodTable& t) {
    t.bind("StartReplay", &InstantReplay::StartReplay);
    t.bind("StopReplay", &InstantReplay::StopReplay);
}

void InstantReplay::bindProperties(engine::PropertyTable& t) {
    t.property("vehicle", &InstantReplay::vehicle).required();
    t.property("followers", &InstantReplay::followers);
    t.property("ghost", &InstantReplay::ghost).required();
    t.property("ghostFollowers", &InstantReplay::ghostFollowers);
    t.property("replayCamera", &InstantReplay::replayCamera).required();
    t.property("replayScreen", &InstantReplay::replayScreen).required();
    t.property("hiddenScreens", &InstantReplay::hiddenScreens);
    t.property("hiddenModels", &InstantReplay::hiddenModels);
    t.property("heldDuringReplay", &InstantReplay::heldDuringReplay);
    t.property("recordSeconds", &InstantReplay::recordSeconds);
    t.property("leadIn", &InstantReplay::leadIn);
    t.property("slowMotion", &InstantReplay::slowMotion);
    t.property("slowMotionReach", &InstantReplay::slowMotionReach);
}

void InstantReplay::awake() {
    m_ring.assign(static_cast<std::size_t>(std::max(1.0, std::ceil(recordSeconds / kStep))), Step{});
    if (ghost) ghost->setActive(false);
    if (replayCamera) replayCamera->setActive(false);
    if (replayScreen) replayScreen->setActive(false);
}

void InstantReplay::fixedUpdate() {
    if (m_isReplaying || !vehicle) return;
    // The run's outcome closes the recording: what follows is not part of the jump.
    if (const GameController* controller = GameController::Instance.get().get())
        if (controller->runOutcome() != RunOutcome::None && m_settle >= 0) return;
    Step& step = m_ring[m_next];
    step.resize(1 + followers.size());
    const engine::Transform& car = vehicle->transform();
    step[0] = {car.position(), car.rotation()};
    for (std::size_t i = 0; i < followers.size(); ++i)
        if (followers[i]) step[i + 1] = {followers[i]->transform().position(), followers[i]->transform().rotation()};
    m_next = (m_next + 1) % m_ring.size();
    m_count = std::min(m_count + 1, m_ring.size());

    // Take-off: the first step past the lip with no wheel down; then the touchdown and the settle.
    const long long now = static_cast<long long>(m_total);
    const bool isGrounded = vehicle->groundedWheelCount() > 0;
    if (m_takeOff < 0 && !isGrounded && car.position().z > 0.0f) m_takeOff = now;
    if (m_takeOff >= 0 && m_landing < 0 && isGrounded && !m_wasGrounded) m_landing = now;
    if (m_landing >= 0 && m_settle < 0 && vehicle->areAllWheelsGrounded() && now - m_landing >= kSettleSteps) m_settle = now;
    m_wasGrounded = isGrounded;
    ++m_total;
}

const InstantReplay::Step& InstantReplay::stepAt(std::size_t sinceBegin) const {
    const std::size_t oldest = m_total - m_count;
    const std::size_t index = std::clamp(sinceBegin, oldest, m_total - 1) - oldest;
    return m_ring[(m_next + m_ring.size() - m_count + index) % m_ring.size()];
}

void InstantReplay::StartReplay() {
    if (m_isReplaying) return;
    const long long oldest = static_cast<long long>(m_total - m_count);
    if (m_takeOff < oldest || m_landing < 0) {
        engine::Debug::log("replay: no jump recorded");
        return;
    }
    m_isReplaying = true;
    m_cursor = static_cast<double>(std::max(oldest, m_takeOff - static_cast<long long>(leadIn / kStep)));
    const long long last = static_cast<long long>(m_total) - 1;
    m_end = static_cast<double>(m_settle >= 0 ? std::min(m_settle, last) : last);
    setHidden(true);
    show(m_cursor);
}

void InstantReplay::StopReplay() {
    if (!m_isReplaying) return;
    m_isReplaying = false;
    setHidden(false);
}

void InstantReplay::update() {
    if (!m_isReplaying) return;
    auto& input = engine::input();
    if (input.getKeyDown(engine::KeyCode::Escape) || input.getMouseButtonDown(0)) {
        StopReplay();
        return;
    }
    // On the real clock: a result screen may have slowed the game down.
    const double landing = static_cast<double>(m_landing);
    const bool isTouchdown = std::fabs(m_cursor - landing) * kStep < slowMotionReach;
    const double speed = isTouchdown ? slowMotion : 1.0;
    m_cursor += engine::time().unscaledDeltaTime() * speed / kStep;
    if (m_cursor >= m_end) {
        StopReplay();
        return;
    }
    show(m_cursor);
}

void InstantReplay::show(double at) {
    const auto below = static_cast<std::size_t>(std::floor(at));
    const float blend = static_cast<float>(at - std::floor(at));
    const Step& a = stepAt(below);
    const Step& b = stepAt(below + 1);
    auto poseOf = [&](std::size_t i) {
        return Pose{glm::mix(a[i].position, b[i].position, blend), glm::slerp(a[i].rotation, b[i].rotation, blend)};
    };
    const Pose car = poseOf(0);
    if (ghost) setPose(*ghost, car.position, car.rotation);
    for (std::size_t i = 0; i < ghostFollowers.size() && i + 1 < a.size() && i + 1 < b.size(); ++i)
        if (ghostFollowers[i]) {
            const Pose p = poseOf(i + 1);
            setPose(*ghostFollowers[i], p.position, p.rotation);
        }
    placeCamera(at, car.position);
}

void InstantReplay::placeCamera(double at, const glm::vec3& carPosition) {
    if (!replayCamera) return;
    // Three track-side positions: beside the launch ramp, out over the water, beside the landing.
    glm::vec3 eye;
    if (at < static_cast<double>(m_takeOff)) {
        eye = {14.0f, 5.0f, -8.0f};
    } else if (at < static_cast<double>(m_landing)) {
        eye = {26.0f, 8.0f, stepAt(static_cast<std::size_t>(m_takeOff)).front().position.z + 25.0f};
    } else {
        const glm::vec3 touchdown = stepAt(static_cast<std::size_t>(m_landing)).front().position;
        eye = {16.0f, touchdown.y + 4.0f, touchdown.z + 18.0f};
    }
    engine::Transform& camera = replayCamera->transform();
    camera.setPosition(eye);
    camera.lookAt(carPosition);
}

void InstantReplay::setHidden(bool isHidden) {
    // The screens keep running (their counters count on): they only go see-through.
    for (const auto& screen : hiddenScreens) {
        if (!screen) continue;
        auto* group = screen->getComponent<engine::CanvasGroup>();
        if (!group) group = &screen->addComponent<engine::CanvasGroup>();
        group->alpha = isHidden ? 0.0f : 1.0f;
        group->blocksRaycasts = !isHidden;
        group->interactable = !isHidden;
    }
    if (isHidden) {
        m_switchedOff.clear();
        for (const auto& model : hiddenModels) {
            if (!model) continue;
            for (auto* renderer : model->getComponentsInChildren<engine::MeshRenderer>(true)) {
                if (!renderer->enabled()) continue;
                renderer->setEnabled(false);
                m_switchedOff.emplace_back(renderer);
            }
        }
        for (const auto& held : heldDuringReplay) {
            if (!held) continue;
            for (auto* behaviour : held->getComponents<engine::Behaviour>()) {
                if (!behaviour->enabled()) continue;
                behaviour->setEnabled(false);
                m_switchedOff.emplace_back(behaviour);
            }
        }
    } else {
        for (const auto& component : m_switchedOff)
            if (component) component->setEnabled(true);
        m_switchedOff.clear();
    }
    if (ghost) ghost->setActive(isHidden);
    if (replayCamera) replayCamera->setActive(isHidden);
    if (replayScreen) replayScreen->setActive(isHidden);
}

} // namespace game
