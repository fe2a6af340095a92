#include "InstantReplay.h"

#include "GameController.h"
#include "engine/core/Engine.h"
#include "engine/core/PropertyTable.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/Camera.h"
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

// A prop is recorded again once it has moved a tenth of a millimetre or turned a few hundredths
// of a degree since its last recorded pose: a prop at rest is never recorded twice.
constexpr float kStillDistance2 = 1e-8f;
constexpr float kStillTurn = 1e-8f; // 1 - |cos(half the angle turned)|

} // namespace

engine::GameObject& drawnCopy(engine::Scene& scene, const engine::GameObject& model, engine::GameObject* parent) {
    auto& copy = scene.createObject(model.name(), parent);
    copy.transform().setLocalPosition(model.transform().localPosition());
    copy.transform().setLocalRotation(model.transform().localRotation());
    copy.transform().setLocalScale(model.transform().localScale());
    if (const auto* look = model.getComponent<engine::MeshRenderer>())
        copy.addComponent<engine::MeshRenderer>(look->mesh, look->material);
    for (const engine::GameObject* child : model.children())
        if (!child->getComponentsInChildren<engine::MeshRenderer>(true).empty()) drawnCopy(scene, *child, &copy);
    return copy;
}

void InstantReplay::bindMethods(engine::MethodTable& t) {
    t.bind("StartReplay", &InstantReplay::StartReplay);
    t.bind("StopReplay", &InstantReplay::StopReplay);
}

SD_PROPERTY_TABLE(InstantReplay)

void InstantReplay::awake() {
    m_ring.assign(static_cast<std::size_t>(std::max(1.0, std::ceil(recordSeconds / kStep))), Step{});
    if (ghost) ghost->setActive(false);
    if (propStandIns) propStandIns->setActive(false);
    if (replayCamera) replayCamera->setActive(false);
    if (replayScreen) replayScreen->setActive(false);
}

void InstantReplay::restartRecording() {
    if (m_isReplaying) StopReplay();
    for (Step& step : m_ring) step = Step{};
    m_next = m_count = m_total = 0;
    m_takeOff = m_landing = m_settle = -1;
    m_wasGrounded = true;
    m_propsLast.clear();
    m_propsAtOldest.clear();
}

void InstantReplay::fixedUpdate() {
    if (m_isReplaying || !vehicle) return;
    // The run's outcome closes the recording: what follows is not part of the jump.
    if (const GameController* controller = GameController::Instance.get().get())
        if (controller->runOutcome() != RunOutcome::None && m_settle >= 0) return;
    Step& step = m_ring[m_next];
    step.poses.resize(1 + followers.size());
    const engine::Transform& car = vehicle->transform();
    step.poses[0] = {car.position(), car.rotation()};
    for (std::size_t i = 0; i < followers.size(); ++i)
        if (followers[i])
            step.poses[i + 1] = {followers[i]->transform().position(), followers[i]->transform().rotation()};
    // The slot's old step leaves the ring: its changes become part of the props' starting state.
    if (m_count == m_ring.size())
        for (const PropChange& change : step.changes) m_propsAtOldest[change.prop] = change.state;
    recordProps(step);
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

void InstantReplay::recordProps(Step& step) {
    step.changes.clear();
    if (m_propsLast.size() != props.size()) {
        // The first step: every prop's state as the recording begins.
        m_propsLast.assign(props.size(), PropState{});
        for (std::size_t i = 0; i < props.size(); ++i)
            if (props[i])
                m_propsLast[i] = {{props[i]->transform().position(), props[i]->transform().rotation()},
                                  props[i]->activeInHierarchy()};
        m_propsAtOldest = m_propsLast;
        return;
    }
    for (std::size_t i = 0; i < props.size(); ++i) {
        const engine::GameObject* prop = props[i].get();
        if (!prop) continue;
        PropState& last = m_propsLast[i];
        const bool isShown = prop->activeInHierarchy();
        if (!isShown && !last.isShown) continue;
        const PropState now{{prop->transform().position(), prop->transform().rotation()}, isShown};
        const bool isStill = glm::dot(now.pose.position - last.pose.position, now.pose.position - last.pose.position) <
                                 kStillDistance2 &&
                             1.0f - std::fabs(glm::dot(now.pose.rotation, last.pose.rotation)) < kStillTurn;
        if (isShown == last.isShown && isStill) continue;
        last = now;
        step.changes.push_back({static_cast<std::uint32_t>(i), now});
    }
}

void InstantReplay::startProps(long long from) {
    m_propsPlayed = m_propsAtOldest;
    m_propsStep = static_cast<long long>(m_total - m_count) - 1;
    advanceProps(from);
}

void InstantReplay::advanceProps(long long to) {
    to = std::min(to, static_cast<long long>(m_total) - 1);
    while (m_propsStep < to) {
        ++m_propsStep;
        for (const PropChange& change : stepAt(static_cast<std::size_t>(m_propsStep)).changes)
            m_propsPlayed[change.prop] = change.state;
    }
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

    // The props shown on stand-ins: those that change while the replay runs, and those that are
    // elsewhere now than where it begins.
    const auto from = static_cast<long long>(m_cursor);
    startProps(from);
    std::vector<bool> isInReplay(props.size(), false);
    for (std::size_t i = 0; i < props.size(); ++i) {
        if (!props[i] || m_propsLast.size() != props.size()) continue;
        const PropState& then = m_propsPlayed[i];
        const bool isShown = props[i]->activeInHierarchy();
        isInReplay[i] = isShown != then.isShown ||
                        (isShown && (props[i]->transform().position() != then.pose.position ||
                                     props[i]->transform().rotation() != then.pose.rotation));
    }
    for (long long s = from + 1; s <= static_cast<long long>(m_end) + 1 && s <= last; ++s)
        for (const PropChange& change : stepAt(static_cast<std::size_t>(s)).changes) isInReplay[change.prop] = true;
    m_propsInReplay.clear();
    for (std::size_t i = 0; i < props.size(); ++i)
        if (isInReplay[i]) m_propsInReplay.push_back(static_cast<std::uint32_t>(i));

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
    const std::vector<Pose>& a = stepAt(below).poses;
    const std::vector<Pose>& b = stepAt(below + 1).poses;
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
    showProps(below, blend);
    placeCamera(at, car.position);
}

void InstantReplay::showProps(std::size_t below, float blend) {
    advanceProps(static_cast<long long>(below));
    for (std::uint32_t i : m_propsInReplay) {
        engine::GameObject* standIn = m_propStandIn[i].get();
        if (!standIn) continue;
        const PropState& state = m_propsPlayed[i];
        standIn->setActive(state.isShown);
        setPose(*standIn, state.pose.position, state.pose.rotation);
    }
    // Between two steps: the props that move on the next one are shown part of the way there.
    if (below + 1 >= m_total) return;
    for (const PropChange& change : stepAt(below + 1).changes) {
        engine::GameObject* standIn = m_propStandIn[change.prop].get();
        const PropState& state = m_propsPlayed[change.prop];
        if (!standIn || !state.isShown || !change.state.isShown) continue;
        setPose(*standIn, glm::mix(state.pose.position, change.state.pose.position, blend),
                glm::slerp(state.pose.rotation, change.state.pose.rotation, blend));
    }
}

void InstantReplay::placeCamera(double at, const glm::vec3& carPosition) {
    if (!replayCamera) return;
    // The run-up from beside the car, running with it (nothing on the track stands between);
    // then two track-side positions: out over the water and beside the landing, high enough to
    // look over the landing hill's edge onto its surface.
    glm::vec3 eye;
    if (at < static_cast<double>(m_takeOff)) {
        eye = carPosition + glm::vec3(9.0f, 5.0f, 8.0f);
    } else if (at < static_cast<double>(m_landing)) {
        // Abreast of the middle of the flight, a little further out for a longer one: the car
        // is a fair size over the water from the lip to the touchdown.
        const glm::vec3 lip = stepAt(static_cast<std::size_t>(m_takeOff)).poses.front().position;
        const glm::vec3 touchdown = stepAt(static_cast<std::size_t>(m_landing)).poses.front().position;
        const float span = std::fabs(touchdown.z - lip.z);
        eye = {28.0f + 0.1f * span, std::max(lip.y, touchdown.y) + 8.0f, 0.5f * (lip.z + touchdown.z)};
    } else {
        const glm::vec3 touchdown = stepAt(static_cast<std::size_t>(m_landing)).poses.front().position;
        eye = {18.0f, touchdown.y + 10.0f, touchdown.z + 16.0f};
    }
    engine::Transform& camera = replayCamera->transform();
    camera.setPosition(eye);
    camera.lookAt(carPosition);
    // The lens zooms with the distance, as a track-side operator's would: the picture spans
    // about 14 m at the car, so the car stands a fifth of its height wherever it is.
    if (auto* lens = replayCamera->getComponent<engine::Camera>()) {
        const float distance = std::max(1.0f, glm::length(carPosition - eye));
        lens->fieldOfView = std::clamp(glm::degrees(2.0f * std::atan(7.0f / distance)), 5.0f, 50.0f);
    }
}

void InstantReplay::setHidden(bool isHidden) {
    // The screens keep running (their counters count on): they only go see-through, and come
    // back as they stood (a HUD part already faded stays faded).
    if (isHidden) m_groupsBefore.assign(hiddenScreens.size(), GroupLook{});
    for (std::size_t i = 0; i < hiddenScreens.size(); ++i) {
        engine::GameObject* screen = hiddenScreens[i].get();
        if (!screen) continue;
        auto* group = screen->getComponent<engine::CanvasGroup>();
        if (!group) group = &screen->addComponent<engine::CanvasGroup>();
        if (isHidden) {
            m_groupsBefore[i] = {group->alpha, group->blocksRaycasts, group->interactable};
            group->alpha = 0.0f;
            group->blocksRaycasts = false;
            group->interactable = false;
        } else if (i < m_groupsBefore.size()) {
            group->alpha = m_groupsBefore[i].alpha;
            group->blocksRaycasts = m_groupsBefore[i].blocksRaycasts;
            group->interactable = m_groupsBefore[i].interactable;
        }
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
        // The props in the replay: their stand-ins (made the first time) show, they do not.
        m_propStandIn.resize(props.size());
        for (const auto& standIn : m_propStandIn) // an earlier replay's, for props still now
            if (standIn) standIn->setActive(false);
        for (std::uint32_t i : m_propsInReplay) {
            engine::GameObject* prop = props[i].get();
            if (!prop) continue; // destroyed since it was recorded
            if (!m_propStandIn[i] && propStandIns) {
                auto& copy = drawnCopy(*gameObject().scene(), *prop, propStandIns.get());
                copy.transform().setLocalScale(prop->transform().lossyScale());
                m_propStandIn[i] = &copy;
            }
            for (auto* renderer : prop->getComponentsInChildren<engine::MeshRenderer>(true)) {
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
    if (propStandIns) propStandIns->setActive(isHidden);
    if (replayCamera) replayCamera->setActive(isHidden);
    if (replayScreen) replayScreen->setActive(isHidden);
}

} // namespace game
