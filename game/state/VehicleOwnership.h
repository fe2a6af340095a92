#pragma once
// The one table of the game's vehicles: by vehicle number (the index the gameplay scene spawns
// and "SelectedVehicle" stores) its name in the garage's list (the key of the garage's bought
// flag) and its one price, which the garage and the vehicle selection screen both ask. A vehicle
// is owned when it is free (price 0) or when either record says it was bought: the garage's flag
// under its name, or the selection screen's unlock flag "VehicleUnlocked" + its number. Each
// purchase writes only its own record, so saved files of either kind keep their meaning.

#include <array>
#include <cstdint>
#include <string_view>

namespace game::state {

struct VehicleListing {
    /// The garage's list entry (VEHICLE_LIST name), which keys its bought flag.
    std::string_view garageName;
    /// Coins; 0 is free.
    std::int32_t price = 0;
};

inline constexpr int kVehicleListingCount = 9;
/// The selection screen's unlock flags are this prefix + the vehicle number.
inline constexpr std::string_view kVehicleUnlockPrefix = "VehicleUnlocked";

/// Index = vehicle number.
const std::array<VehicleListing, kVehicleListingCount>& vehicleListings();
/// The price of a vehicle number; 0 for a number that is not in the table.
std::int32_t vehiclePrice(int vehicleNo);
/// The vehicle number of a garage list name; -1 for none.
int vehicleNoOfGarageName(std::string_view garageName);
/// Bought through the garage (its flag is 1) or through the selection screen (its flag is set).
bool wasVehicleBought(int vehicleNo);
/// Free, or bought either way.
bool isVehicleOwned(int vehicleNo);
/// The lowest vehicle number whose price is 0.
int firstFreeVehicle();
/// What a level spawns for a stored "SelectedVehicle": that vehicle when it is owned, the first
/// free one (with a log line) when it is not; a number outside the table is kept as it is (it
/// spawns nothing).
int playableVehicle(int selectedVehicleNo);

/// A car became the player's: the one a level starts with, or the one taken in the garage.
void noteDrivenVehicle(int vehicleNo);
/// The car to show as the player's outside play: the one driven last in this run, else the one
/// the next level spawns for the stored "SelectedVehicle" (without its log line).
int showcaseVehicle();

} // namespace game::state
