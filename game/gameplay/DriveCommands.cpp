/*
 * Registers named timeline commands that act on the car in play. The value commands share one
 * factory, which checks the argument against a range and calls a setter; release and nitro have
 * handlers of their own. The car is looked up each time a command runs, so the commands can be
 * registered before a level exists and follow a change of car.
 */
#include "DriveCommands.h"

#include "GameController.h"
#include "engine/core/Engine.h"
#include "engine/physics/VehicleController.h"

#include <charconv>
#include <functional>
#include <string>
#include <vector>

namespace game {

namespace {

using Args = std::vector<std::string>;

// The one word must be a number to its last character: "0.5" passes, "0.5x" fails because parsing
// stops early.
bool parseValue(const Args& args, float& value) {
    if (args.size() != 1) return false;
    const std::string& word = args[0];
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

/// A command that sets one control of the car in play to a value in [low, high].
engine::InputTimeline::Command control(const char* verb, float low, float high,
                                       void (engine::VehicleController::*set)(float)) {
    // The lambda keeps the verb pointer, not a copy of the text, so the string must outlive the
    // command, as the literals below do.
    return [verb, low, high, set](const Args& args) {
        float value = 0.0f;
        // A value out of range is refused, not clamped: "throttle 1.5" warns and leaves the
        // earlier input in place.
        if (!parseValue(args, value) || value < low || value > high) {
            engine::Debug::logWarning("drive: expected '", verb, " VALUE' with a value from ", low, " to ",
                                      high);
            return;
        }
        engine::VehicleController* car = carInPlay();
        if (!car) {
            engine::Debug::logWarning("drive: no car to ", verb);
            return;
        }
        (car->*set)(value);
    };
}

} // namespace

engine::VehicleController* carInPlay() {
    if (GameController* controller = GameController::Instance.get().get())
        if (controller->currentVehicleObj)
            if (auto* car =
                    controller->currentVehicleObj->getComponentInChildren<engine::VehicleController>())
                return car;
    // Also reached when the controller's vehicle has no VehicleController. The search goes upwards
    // here, since the tag may sit on a part below the car's root.
    for (engine::GameObject* tagged : engine::GameObject::findGameObjectsWithTag("PlayerCar"))
        if (auto* car = tagged->getComponentInParent<engine::VehicleController>()) return car;
    return nullptr;
}

void registerDriveCommands(engine::Engine& engine) {
    using Car = engine::VehicleController;
    engine.addTimelineCommand("throttle", control("throttle", -1.0f, 1.0f, &Car::setThrottle));
    engine.addTimelineCommand("steer", control("steer", -1.0f, 1.0f, &Car::setSteer));
    engine.addTimelineCommand("brake", control("brake", 0.0f, 1.0f, &Car::setBrake));
    engine.addTimelineCommand("airpitch", control("airpitch", -1.0f, 1.0f, &Car::setAirPitch));
    engine.addTimelineCommand("airroll", control("airroll", -1.0f, 1.0f, &Car::setAirRoll));
    engine.addTimelineCommand("release", [](const Args&) {
        if (Car* car = carInPlay()) car->setDriverInput({});
    });
    // Nitro is the keyboard's Q: the nitro manager reads the key itself.
    engine.addTimelineCommand("nitro", [&engine](const Args& args) {
        if (args.size() == 1 && args[0] == "on")
            engine.input().pressKey(engine::KeyCode::Q);
        else if (args.size() == 1 && args[0] == "off")
            engine.input().releaseKey(engine::KeyCode::Q);
        else
            engine::Debug::logWarning("drive: expected 'nitro on|off'");
    });
}

} // namespace game
