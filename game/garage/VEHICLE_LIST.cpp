#include "VEHICLE_LIST.h"

#include "game/state/PrefKeys.h"

namespace game {

std::string_view vehicleListName(VEHICLE_LIST vehicle) {
    const auto index = static_cast<std::int32_t>(vehicle);
    if (index < 0 || index >= kGarageVehicleCount) return {};
    return state::keys::kGarageVehicleNames[static_cast<std::size_t>(index)];
}

} // namespace game
