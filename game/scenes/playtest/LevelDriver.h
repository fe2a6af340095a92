#pragma once
// A scripted driver for the real gameplay scene: it plays one level the way a player would,
// through the car's own controls and the nitro key, reacting to where the car is. A drive is a
// handful of choices (when to fire the nitro, whether to fly the car level, what to do after
// touching down); the driver keeps the car on the centre line by itself.

#include "game/gameplay/GameController.h"
#include "game/gameplay/TargetCols.h"
#include "game/gameplay/Timer.h"
#include "game/scenes/gameplay/TrackLayout.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace game::playtest {

enum class AfterLanding { Throttle, Coast, Brake };

struct Drive {
    std::string name;
    /// Full throttle up to here before starting (seconds of game time spent idling on the deck).
    double waitAtStart = 0.0;
    /// Throttle while driving (1 = full).
    float throttle = 1.0f;
    /// Fire the nitro this many metres before the lip (negative: never).
    float nitroBeforeLip = -1.0f;
    /// Keep the nose on the flight path in the air.
    bool fliesLevel = false;
    AfterLanding afterLanding = AfterLanding::Throttle;
    /// Fire the nitro again once all four wheels are back on the ground.
    bool nitroAfterLanding = false;
};

struct DriveResult {
    game::RunOutcome outcome = game::RunOutcome::None;
    int tier = 0; ///< 1..3 on a paid completion; 0 otherwise
    int distance = 0;
    float touchDownZ = 0.0f;
    float secondsLeft = 0.0f;
    float damage = 0.0f;
    glm::vec3 endPosition{0.0f};

    std::string describe() const {
        return std::string(game::runOutcomeName(outcome)) + ", tier " + std::to_string(tier) + ", distance " +
               std::to_string(distance) + ", touched down at z " + std::to_string(touchDownZ) + ", " +
               std::to_string(secondsLeft) + " s left, the car at (" + std::to_string(endPosition.x) + ", " +
               std::to_string(endPosition.y) + ", " + std::to_string(endPosition.z) + ")";
    }
};

/// Drives the car in play of the loaded gameplay scene until the run's outcome (or `limit` s),
/// calling `afterEachFrame` (if any) after every frame.
inline DriveResult drive(engine::Engine& engine, const Drive& d, double limit = 90.0,
                         const std::function<void()>& afterEachFrame = {}) {
    using game::GameController;
    GameController* controller = GameController::Instance.get().get();
    DriveResult result;
    if (!controller || !controller->currentVehicleObj) return result;
    engine::GameObject& car = *controller->currentVehicleObj;
    auto* vehicle = car.getComponent<engine::VehicleController>();
    auto* body = car.getComponent<engine::Rigidbody>();
    auto& input = engine.input();
    bool isAirborne = false;
    bool hasLanded = false;
    bool hasFiredNitro = false;
    bool hasFiredSecondNitro = false;
    int groundedFrames = 0;
    const double dt = 1.0 / 60.0;
    const double startTime = engine.time().time();
    for (int frame = 0; frame < static_cast<int>(limit / dt) && controller->runOutcome() == game::RunOutcome::None;
         ++frame) {
        const double since = engine.time().time() - startTime;
        const glm::vec3 p = car.transform().position();
        const glm::vec3 forward = car.transform().forward();
        const glm::vec3 v = body ? body->velocity() : glm::vec3(0.0f);
        engine::DriverInput in;
        if (since >= d.waitAtStart) {
            in.throttle = d.throttle;
            // On the run-out the barriers slide across the left half: keep right.
            const float lane = hasLanded ? 3.5f : 0.0f;
            in.steer = std::clamp(-0.12f * (p.x - lane) - 2.0f * forward.x, -1.0f, 1.0f);
        }
        const bool isFlying = p.z > game::scenes::track::kLipZ && vehicle->groundedWheelCount() == 0;
        if (isFlying) isAirborne = true;
        if (isAirborne && !hasLanded) {
            if (vehicle->groundedWheelCount() > 0) {
                hasLanded = true;
                result.touchDownZ = p.z;
            } else if (d.fliesLevel) {
                const float nose = std::asin(std::clamp(forward.y, -1.0f, 1.0f));
                const float path = std::atan2(v.y, std::max(1.0f, v.z));
                in.airPitch = std::clamp(4.0f * (nose - path), -1.0f, 1.0f);
                in.throttle = 0.0f;
            }
        }
        if (hasLanded) {
            groundedFrames = vehicle->areAllWheelsGrounded() ? groundedFrames + 1 : 0;
            if (d.afterLanding == AfterLanding::Coast) in.throttle = 0.0f;
            if (d.afterLanding == AfterLanding::Brake) {
                in.throttle = 0.0f;
                in.brake = 1.0f;
            }
        }
        if (d.nitroBeforeLip >= 0.0f && !hasFiredNitro && p.z >= game::scenes::track::kLipZ - d.nitroBeforeLip) {
            input.pressKey(engine::KeyCode::Q);
            hasFiredNitro = true;
        }
        if (hasFiredNitro && hasLanded && input.getKey(engine::KeyCode::Q) && !hasFiredSecondNitro)
            input.releaseKey(engine::KeyCode::Q);
        if (d.nitroAfterLanding && groundedFrames == 10 && !hasFiredSecondNitro) {
            input.pressKey(engine::KeyCode::Q);
            hasFiredSecondNitro = true;
        }
        vehicle->setDriverInput(in);
        engine.step(dt);
        if (afterEachFrame) afterEachFrame();
    }
    if (input.getKey(engine::KeyCode::Q)) input.releaseKey(engine::KeyCode::Q);
    vehicle->setDriverInput({});
    result.outcome = controller->runOutcome();
    result.endPosition = car.transform().position();
    result.tier = controller->CaseThree ? 3 : controller->CaseTwo ? 2 : controller->CaseOne ? 1 : 0;
    if (auto* tracker = car.getComponent<game::TargetCols>()) result.distance = tracker->NewDist;
    if (controller->timerManager) result.secondsLeft = controller->timerManager->CurrentTime / 60.0f;
    return result;
}

} // namespace game::playtest
