/*
 * Looks up the key name of a garage vehicle and formats a car list as text, such as "[MUSTANG 500,
 * TRUCK 900]".
 */
#include "VEHICLE_LIST.h"

#include "CarInfo.h"
#include "game/state/PrefKeys.h"

namespace game {

std::string_view vehicleListName(VEHICLE_LIST vehicle) {
    const auto index = static_cast<std::int32_t>(vehicle);
    // The enum can carry any 32-bit number, so both ends are checked before it becomes an array
    // index.
    if (index < 0 || index >= kGarageVehicleCount) return {};
    return state::keys::kGarageVehicleNames[static_cast<std::size_t>(index)];
}

std::string propertyText(const std::vector<CarInfo>& vehicles) {
    std::string out = "[";
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        if (i) out += ", ";
        out +=
            std::string(vehicleListName(vehicles[i].vehicleName)) + " " + std::to_string(vehicles[i].price);
    }
    return out + "]";
}

} // namespace game
