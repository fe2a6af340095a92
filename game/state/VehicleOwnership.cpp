#include "VehicleOwnership.h"

#include "PrefKeys.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessStatic.h"

namespace game::state {

namespace {
bool isListed(int vehicleNo) { return vehicleNo >= 0 && vehicleNo < kVehicleListingCount; }
/// The car driven last in this run; -1 before any.
engine::ProcessStatic<int> s_drivenVehicle{-1};
} // namespace

const std::array<VehicleListing, kVehicleListingCount>& vehicleListings() {
    // The three first cars are free; the others cost what the levels pay, the cheapest one
    // level's award.
    static constexpr std::array<VehicleListing, kVehicleListingCount> kListings{{
        {"DESTRUCTIBLE_CAR_ONE", 0},
        {"MUSTANG", 0},
        {"DESTRUCTIBLE_JEEP_ONE", 0},
        {"LE_MANS", 800},
        {"BUGATTI", 1500},
        {"DESTRUCTIBLE_CAR_TWO", 150},
        {"DESTRUCTIBLE_JEEP_TWO", 300},
        {"DALA", 100},
        {"TRUCK", 450},
    }};
    return kListings;
}

std::int32_t vehiclePrice(int vehicleNo) {
    return isListed(vehicleNo) ? vehicleListings()[static_cast<std::size_t>(vehicleNo)].price : 0;
}

int vehicleNoOfGarageName(std::string_view garageName) {
    for (int i = 0; i < kVehicleListingCount; ++i)
        if (vehicleListings()[static_cast<std::size_t>(i)].garageName == garageName) return i;
    return -1;
}

bool wasVehicleBought(int vehicleNo) {
    if (!isListed(vehicleNo)) return false;
    const VehicleListing& v = vehicleListings()[static_cast<std::size_t>(vehicleNo)];
    return keys::GarageVehicle(v.garageName).get() == 1 ||
           keys::VehicleButtonUnlocked(kVehicleUnlockPrefix, vehicleNo).get() != 0;
}

bool isVehicleOwned(int vehicleNo) {
    return isListed(vehicleNo) && (vehiclePrice(vehicleNo) <= 0 || wasVehicleBought(vehicleNo));
}

int firstFreeVehicle() {
    for (int i = 0; i < kVehicleListingCount; ++i)
        if (vehicleListings()[static_cast<std::size_t>(i)].price <= 0) return i;
    return 0;
}

int playableVehicle(int selectedVehicleNo) {
    if (!isListed(selectedVehicleNo) || isVehicleOwned(selectedVehicleNo)) return selectedVehicleNo;
    const int fallback = firstFreeVehicle();
    engine::Debug::logWarning("The selected vehicle ", selectedVehicleNo, " is not owned; vehicle ", fallback,
                              " is driven instead");
    return fallback;
}

void noteDrivenVehicle(int vehicleNo) {
    s_drivenVehicle = vehicleNo;
}

int showcaseVehicle() {
    if (s_drivenVehicle.get() >= 0) return s_drivenVehicle.get();
    const int selected = keys::SelectedVehicle.get();
    return !isListed(selected) || isVehicleOwned(selected) ? selected : firstFreeVehicle();
}

} // namespace game::state
