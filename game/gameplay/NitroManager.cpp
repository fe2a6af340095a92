#include "NitroManager.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"

namespace game {

void NitroManager::bindMethods(engine::MethodTable& t) {
    t.bind("turnNosOn", &NitroManager::turnNosOn);
    t.bind("turnNosOff", &NitroManager::turnNosOff);
}

SD_PROPERTY_TABLE(NitroManager)

void NitroManager::awake() {
    Instance = engine::Ref<NitroManager>(this);
}

void NitroManager::setCurrentCar(engine::GameObject& car) {
    currentCar = engine::Ref<engine::GameObject>(&car);
    playerCarController = car.getComponentInChildren<engine::VehicleController>(true);
    rigidBody = car.getComponentInChildren<engine::Rigidbody>(true);
    // Kept apart from the controller's own value, which a boost overwrites: a car handed over at
    // 100 goes to 150 on Q and back to 100 on release. Without a controller it is 0.
    maxSpeed = playerCarController ? playerCarController->topSpeed() : 0.0f;
    engine::Debug::log("max speed is :", maxSpeed);
}

void NitroManager::update() {
    // Before a car is handed over there is nothing to boost, and a held car is not boosted.
    if (!playerCarController || playerCarController->isHeld()) return;
    auto& input = engine::input();
    engine::VehicleController& car = *playerCarController;
    if (input.getKeyDown(engine::KeyCode::Q)) {
        car.setTopSpeed(car.topSpeed() * 1.5f);
        engine::Debug::log("SPEED ", car.currentSpeed());
        car.setCurrentSpeed(car.topSpeed());
        engine::Debug::log("SPEED ", car.currentSpeed());
    } else if (input.getKeyUp(engine::KeyCode::Q)) {
        engine::Debug::log("Key up");
        car.setTopSpeed(maxSpeed);
    }
}

} // namespace game
