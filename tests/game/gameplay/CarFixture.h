#pragma once
// A real drivable car for the tests that need wheels and speeds: a raycast car on a large floor.

#include "GameplayFixture.h"
#include "engine/physics/VehicleController.h"

namespace gameplay_testing {

inline engine::GameObject& makeFloor(engine::Scene& s) {
    auto& floor = s.createObject("Floor");
    floor.transform().setLocalPosition({0.0f, -0.5f, 0.0f});
    floor.addComponent<engine::BoxCollider>(glm::vec3(2000.0f, 1.0f, 2000.0f));
    return floor;
}

/// Body on the root, chassis box on a child, both tagged "PlayerCar"; driven by code only.
inline engine::VehicleController& makeRealCar(engine::Scene& s, const glm::vec3& position,
                                              bool active = true) {
    auto& body = makeObject(s, "RealCar", active);
    body.setTag("PlayerCar");
    body.transform().setLocalPosition(position);
    body.addComponent<engine::Rigidbody>(1200.0f);
    auto& chassis = makeObject(s, "Chassis", true, &body);
    chassis.setTag("PlayerCar");
    chassis.addComponent<engine::BoxCollider>(glm::vec3(1.8f, 0.7f, 4.2f), glm::vec3(0.0f, 0.75f, 0.0f));
    auto& car = body.addComponent<engine::VehicleController>();
    car.readsKeyboard = false;
    return car;
}

/// The level's car in play is a real one on a floor (instead of the kinematic box).
inline engine::VehicleController& playWithRealCar(Level& level, engine::Scene& s) {
    makeFloor(s);
    auto& car = makeRealCar(s, glm::vec3(0.0f), false);
    level.controller->Vehicles = {&car.gameObject()};
    return car;
}

} // namespace gameplay_testing
