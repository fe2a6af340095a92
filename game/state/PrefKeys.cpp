/*
 * Builds the preference keys that depend on a run-time value. Each function returns a key owning
 * its assembled string, so it stays valid after the arguments are gone, and an absent entry reads
 * as 0.
 */
#include "PrefKeys.h"

#include <cctype>

namespace game::state::keys {

IntFamilyKey Product(int productId) {
    return {"Product" + std::to_string(productId), 0};
}

IntFamilyKey GarageVehicle(std::string_view vehicleName) {
    std::string name(vehicleName);
    // toupper is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char. "Le_Mans" becomes "LE_MANS".
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {std::move(name), 0};
}

IntFamilyKey VehicleButtonUnlocked(std::string_view prefix, int buttonNumber) {
    return {std::string(prefix) + std::to_string(buttonNumber), 0};
}

IntFamilyKey Star(int row) {
    return {"Star" + std::to_string(row), 0};
}

IntFamilyKey SceneVisited(std::string_view sceneName) {
    return {std::string(sceneName), 0};
}

IntFamilyKey RatingEventCount(std::string_view eventName) {
    return {std::string(eventName), 0};
}

IntFamilyKey AdEventSkipCount(std::string_view eventTypeName) {
    return {std::string(eventTypeName) + "SkipCount", 0};
}

IntFamilyKey InformationVersion(std::string_view versionText) {
    return {"InformationVersion" + std::string(versionText), 0};
}

FloatFamilyKey ColorChannel(std::string_view slot, char channel) {
    std::string name(slot);
    // Appends the letter itself: "TextColor" with 'G' gives "TextColorG".
    name += channel;
    return {std::move(name), 0.0f};
}

} // namespace game::state::keys
