#pragma once
// One parked vehicle of the garage: which it is, the drivable vehicle (inactive until chosen),
// the display model standing in its bay, its price in coins (0: free) and its bay's shutter.

#include "VEHICLE_LIST.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct CarInfo {
    VEHICLE_LIST vehicleName = VEHICLE_LIST::MUSTANG;
    engine::Ref<engine::GameObject> vehicleObject;
    engine::Ref<engine::GameObject> vehicleDummyModel;
    std::int32_t price = 0;
    /// Carries the animation that plays the shutter opening while it is enabled.
    engine::Ref<engine::GameObject> LockedObject;
};

/// The garage's list as one line of a scene dump: each vehicle with its price.
std::string propertyText(const std::vector<CarInfo>& vehicles);

} // namespace game
