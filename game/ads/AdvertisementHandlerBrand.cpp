// The brand document: its download at start-up and the application of the game's brand entry.
#include "AdInitializer.h"
#include "AdvertisementHandler.h"
#include "BrandDocumentReader.h"
#include "ORVASettings.h"
#include "SecretText.h"
#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"
#include "game/state/StrictXml.h"

namespace game {

using engine::Debug;

namespace {
constexpr const char* kBrandDocumentPath = "/advertisement_settings/ApplicationBrands.xml";
}

// brandName is taken by value so that the coroutine owns its copy: the body still needs it after
// co_await, when a caller's string may be gone.
engine::Routine AdvertisementHandler::GetBrandDetailOnline(std::string brandName) {
    auto request = engine::net::WebRequest::getFromConfigServer(kBrandDocumentPath, documentDownloadOptions());
    co_await request;
    if (!request->succeeded()) {
        Debug::logWarning("Error Reading Brand File Online");
    } else if (auto webPage = webPageRefusal(*request)) {
        Debug::logError("Brand file rejected: ", *webPage, "; the brand in use stays");
    } else {
        pugi::xml_document document;
        if (auto refusal = state::StrictXml::parse(request->text(), document)) {
            Debug::logError("Brand file rejected: ", *refusal, "; the brand in use stays");
        } else {
            // The result is not needed: a refusal has been logged by then, and the start-up below
            // goes on either way.
            LoadBrandSettingsFromXMLDocument(document, brandName);
        }
    }
    // The networks start with whatever brand is in force now.
    AdInitializer::InitializeAndLoadAllAds();
}

bool AdvertisementHandler::LoadBrandSettingsFromXMLDocument(const pugi::xml_document& document,
                                                            const std::string& brandName) {
    BrandDocumentReader::Result result = BrandDocumentReader::read(document, brandName);
    // The reader collects every match before anything is written here, so a broken rule in a
    // second matching entry also keeps the first from being applied.
    if (!result.brands) {
        Debug::logError("Brand file rejected: ", result.error, "; the brand in use stays");
        return false;
    }
    auto& selected = AdInitializer::SelectedBrand.get();
    // The assignment in the loop writes through this pointer, so an empty slot first takes the
    // brand of the settings asset.
    if (!selected) selected = ORVASettings::Instance().Brand;
    // An accepted document without a matching entry skips the loop and still returns true, so true
    // does not mean that a brand was applied.
    for (const ApplicationBrand& brand : *result.brands) {
        Debug::log("Found Brand");
        *selected = brand;
        ORVASettings::SetApplicationBrand(brand);
        // The links are logged as they are, but the AppLovin key goes through the mask first.
        Debug::log("Brand Settings From Server | ", brand.BrandName, " | ", brand.MoreAppURL_Android, " | ",
                   brand.MoreAppsURL_iOS, " | ", brand.FB_URL, " | ", brand.Twitter_URL, " | ",
                   brand.GPlus_URL, " | ", SecretText::masked(brand.AppLovinAppID));
    }
    return true;
}

} // namespace game
