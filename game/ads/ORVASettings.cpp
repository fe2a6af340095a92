/*
 * Reads the settings asset from XML and gives access to the one shared instance. The accessors in
 * the header go through Instance(), so a change made by one caller is seen by the next.
 */
#include "ORVASettings.h"

#include "game/state/SettingsAsset.h"

namespace game {

ORVASettings& ORVASettings::Instance() {
    return state::SettingsAsset::instanceOf(instance.get());
}

std::shared_ptr<ORVASettings> ORVASettings::fromResource(const char* resourceName) {
    auto document = state::SettingsAsset::load(resourceName, "ORVASettings");
    if (!document) return nullptr;
    auto settings = std::make_shared<ORVASettings>();
    state::SettingsAsset asset(document->document_element(), resourceName);
// The element name is the field's own name turned into text, so renaming a field in the list also
// changes what is looked up in the asset.
#define SD_ORVA_READ(field, initial) asset.read(#field, settings->field);
    SD_ORVA_STRING_FIELDS(SD_ORVA_READ)
#undef SD_ORVA_READ
    asset.read("AD_SHOW_DELAY", settings->AD_SHOW_DELAY);

    // Without a Brand element the record keeps its empty fields. A field added to the record has
    // to be added here and in SetApplicationBrand.
    if (pugi::xml_node brandNode = asset.node().child("Brand")) {
        state::SettingsAsset brand(brandNode, resourceName);
        ApplicationBrand& b = *settings->Brand;
        brand.read("BrandName", b.BrandName);
        brand.read("MoreAppURL_Android", b.MoreAppURL_Android);
        brand.read("MoreAppsURL_iOS", b.MoreAppsURL_iOS);
        brand.read("FB_URL", b.FB_URL);
        brand.read("Twitter_URL", b.Twitter_URL);
        brand.read("GPlus_URL", b.GPlus_URL);
        brand.read("AppLovinAppID", b.AppLovinAppID);
    }
    return settings;
}

void ORVASettings::SetApplicationBrand(const ApplicationBrand& brand) {
    ApplicationBrand& own = *Instance().Brand;
    own.BrandName = brand.BrandName;
    own.MoreAppURL_Android = brand.MoreAppURL_Android;
    own.MoreAppsURL_iOS = brand.MoreAppsURL_iOS;
    own.FB_URL = brand.FB_URL;
    own.Twitter_URL = brand.Twitter_URL;
    own.GPlus_URL = brand.GPlus_URL;
    own.AppLovinAppID = brand.AppLovinAppID;
}

} // namespace game
