/*
 * Compares the car's applied input with kUsed on each physics step while the panel is active;
 * hiding the panel ends the events.
 */
#include "ObjectiveWatch.h"

#include "engine/physics/VehicleController.h"

#include <cmath>

namespace game {

void ObjectiveWatch::fixedUpdate() {
    if (!Objective || !Objective->activeSelf()) return;
    const engine::VehicleController* car = Vehicle.get();
    if (!car) return;
    const engine::DriverInput& in = car->appliedInput();
    if (std::abs(in.throttle) > kUsed || in.brake > kUsed || std::abs(in.steer) > kUsed) onDriveOff.invoke();
}

} // namespace game
