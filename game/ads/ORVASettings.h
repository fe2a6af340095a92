#pragma once
// The advertising side's settings asset: package and product name, version, the brand record, the
// minimum delay between interstitials and the network identifiers. Loaded once per process from
// the resource "ORVA Ids"; a missing resource gives a fresh asset whose identifiers are their own
// field names. The ad settings document and the brand document change it in memory only.

#include "ApplicationBrand.h"
#include "AdState.h"

#include <memory>
#include <string>

namespace game {

// Every identifier field, in declaration order: X(field, value of a fresh asset).
#define SD_ORVA_STRING_FIELDS(X)                                                                             \
    X(ANDROID_PACKAGE, "ANDROID_PACKAGE")                                                                    \
    X(NAME, "NAME")                                                                                          \
    X(BUNDLE_VERSION, "BUNDLE_VERSION")                                                                      \
    X(FLURRY_API_ANDROID, "FLURRY_API_ANDROID")                                                              \
    X(UNITY_ADS_ANDROID, "UNITY_ADS_ANDROID")                                                                \
    X(UNITY_PROJECT_ID_ANDROID, "UNITY_ADS_ANDROID")                                                         \
    X(AD_UNIT_ID_ANDROID, "AD_UNIT_ID_ANDROID")                                                              \
    X(AD_UNIT_ID_INTERSTETIAL_ANDROID, "AD_UNIT_ID_INTERSTETIAL_ANDROID")                                    \
    X(VUNGLE_APP_ID_ANDROID, "VUNGLE_APP_ID_ANDROID")                                                        \
    X(VUNGLE_PLACEMENT_REFERENCE_ID_ANDROID, "VUNGLE_PLACEMENT_REFERENCE_ID_ANDROID")                        \
    X(VUNGLE_APP_ID_IOS, "VUNGLE_APP_ID_IOS")                                                                \
    X(VUNGLE_PLACEMENT_REFERENCE_ID_IOS, "VUNGLE_PLACEMENT_REFERENCE_ID_IOS")                                \
    X(ADCOLONY_APP_ID_ANDROID, "ADCOLONY_APP_ID_ANDROID")                                                    \
    X(ADCOLONY_APP_ID_IOS, "ADCOLONY_APP_ID_IOS")                                                            \
    X(ADCOLONY_APP_ZONE_ID_ANDROID, "ADCOLONY_APP_ZONE_ID_ANDROID")                                          \
    X(ADCOLONY_APP_ZONE_ID_IOS, "ADCOLONY_APP_ZONE_ID_IOS")                                                  \
    X(IOS_APP_ID, "IOS_APP_ID")                                                                              \
    X(FLURRY_API_IOS, "FLURRY_API_IOS")                                                                      \
    X(UNITY_ADS_IOS, "UNITY_ADS_IOS")                                                                        \
    X(AD_UNIT_ID_IOS, "AD_UNIT_ID_IOS")                                                                      \
    X(AD_UNIT_ID_INTERSTETIAL_IOS, "AD_UNIT_ID_INTERSTETIAL_IOS")                                            \
    X(UNITY_PROJECT_ID_IOS, "UNITY_ADS_ANDROID")                                                             \
    X(GOOGLE_ANALYTICS_TRACKER_ID_IOS, "GOOGLE_ANALYTICS_TRACKER_ID_IOS")                                    \
    X(GOOGLE_ANALYTICS_TRACKER_ID_ANDROID, "GOOGLE_ANALYTICS_TRACKER_ID_ANDROID")

class ORVASettings {
public:
    static constexpr const char* cbSettingsAssetName = "ORVA Ids";
    static constexpr const char* cbSettingsPath = "ORVAAdsEditorUI/Resources";
    static constexpr const char* cbSettingsAssetExtension = ".asset";

    /// The brand record. Shared: whoever holds it sees the changes SetApplicationBrand makes.
    /// A fresh asset has a record with empty fields, so holders never see none.
    std::shared_ptr<ApplicationBrand> Brand = std::make_shared<ApplicationBrand>();
    float AD_SHOW_DELAY = 60.0f;
#define SD_ORVA_DECLARE(field, initial) std::string field = initial;
    SD_ORVA_STRING_FIELDS(SD_ORVA_DECLARE)
#undef SD_ORVA_DECLARE

    /// The single asset; loaded on first use, never empty.
    static ORVASettings& Instance();

#define SD_ORVA_ACCESSORS(field, initial)                                                                    \
    static const std::string& get##field() {                                                                 \
        return Instance().field;                                                                             \
    }                                                                                                        \
    static void Set##field(std::string value) {                                                              \
        Instance().field = std::move(value);                                                                 \
    }
    SD_ORVA_STRING_FIELDS(SD_ORVA_ACCESSORS)
#undef SD_ORVA_ACCESSORS

    static float getAD_SHOW_DELAY() {
        return Instance().AD_SHOW_DELAY;
    }
    static void SetAD_SHOW_DELAY(float seconds) {
        Instance().AD_SHOW_DELAY = seconds;
    }

    /// Copies the seven fields into the asset's own record, which stays the same object.
    static void SetApplicationBrand(const ApplicationBrand& brand);
    /// Authoring hook; nothing to do in the game.
    static void DirtyEditor() {}

    /// Reads an asset from the resource; nothing when it is not an ORVASettings.
    static std::shared_ptr<ORVASettings> fromResource(const char* resourceName);

private:
    inline static constexpr AdStateField<&AdState::settings> instance{};
};

} // namespace game
