// The download of the ad settings document: by package name first, then the brand's default.
#include "AdInitializer.h"
#include "AdvertisementHandler.h"
#include "ORVASettings.h"
#include "UrlText.h"
#include "engine/core/Engine.h"
#include "engine/net/ConfigServer.h"

namespace game {

using engine::Debug;
using engine::net::WebRequest;

namespace {

// What goes to the log of a downloaded document: enough to see what arrived, never megabytes.
constexpr std::size_t kLoggedTextLimit = 16 * 1024;

void logReceived(const std::string& text) {
    if (text.size() <= kLoggedTextLimit) {
        Debug::log(text);
    } else {
        Debug::log(text.substr(0, kLoggedTextLimit), "\n... (", text.size(), " bytes in all)");
    }
}

} // namespace

std::string AdvertisementHandler::packageDocumentPath() {
    return "/advertisement_settings/" + UrlText::encodeComponent(ORVASettings::getANDROID_PACKAGE()) + ".xml";
}

std::string AdvertisementHandler::brandDocumentPath(const std::string& brandName) {
    return "/advertisement_settings/Default_" + UrlText::encodeComponent(brandName) + ".xml";
}

engine::Routine AdvertisementHandler::LoadAdvertisementSettingsOnline() {
    Debug::log("Requesting For Online File");
    const std::string address = engine::net::configServer() + packageDocumentPath();
    auto request = WebRequest::getFromConfigServer(packageDocumentPath(), DownloadOptions.get());
    co_await request;

    if (!request->succeeded()) {
        const auto& brand = AdInitializer::SelectedBrand.get();
        const std::string brandName = brand ? brand->BrandName : std::string();
        const std::string brandAddress = engine::net::configServer() + brandDocumentPath(brandName);
        Debug::log("No Ads File With Package Name Found  Trying To Read Default XML File With Path ",
                   brandAddress);
        if (brandName.empty()) {
            Debug::logWarning("No brand is selected, so there is no brand document to ask for");
            Debug::logError("Error Retrieving Server Ads File");
        } else {
            auto brandRequest =
                WebRequest::getFromConfigServer(brandDocumentPath(brandName), DownloadOptions.get());
            co_await brandRequest;
            if (!brandRequest->succeeded()) {
                Debug::logError("Error Retrieving Server Ads File");
            } else {
                logReceived(brandRequest->text());
                ReadFileFromXMLData(brandRequest->text());
            }
        }
    } else {
        Debug::log("Tring To Read From", address);
        logReceived(request->text());
        ReadFileFromXMLData(request->text());
    }
    // The start-up goes on in every case, a rejected document included: the settings in force
    // (the local copy's) are sound, and the networks should start with them.
    AdInitializer::AdFileDidLoaded();
}

} // namespace game
