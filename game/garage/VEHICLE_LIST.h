#pragma once
// The vehicles parked in the walk-around garage. A member's name, spelled as here, is the
// preference key of that vehicle's bought flag.

#include <cstdint>
#include <string_view>

namespace game {

enum class VEHICLE_LIST : std::int32_t {
    MUSTANG = 0,
    LE_MANS = 1,
    BUGATTI = 2,
    DESTRUCTIBLE_CAR_ONE = 3,
    DESTRUCTIBLE_CAR_TWO = 4,
    DESTRUCTIBLE_JEEP_ONE = 5,
    DESTRUCTIBLE_JEEP_TWO = 6,
    DALA = 7,
    TRUCK = 8,
};

inline constexpr int kGarageVehicleCount = 9;

/// The member's name ("MUSTANG", "LE_MANS", ...); empty for a value outside the list.
std::string_view vehicleListName(VEHICLE_LIST vehicle);

} // namespace game
