// The download of the ad settings document: by package name first, then the brand's default.
#include "AdInitializer.h"
#include "AdvertisementHandler.h"
#include "ORVASettings.h"
#include "SecretText.h"
#include "UrlText.h"
#include "engine/core/Engine.h"
#include "engine/net/ConfigServer.h"
#include "game/state/AtomicFile.h"
#include "game/state/StrictXml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace game {

using engine::Debug;
using engine::net::WebRequest;

namespace {

// What goes to the log of a downloaded document: enough to see what arrived, never megabytes,
// and never an SDK or analytics key in the clear.
constexpr std::size_t kLoggedTextLimit = 16 * 1024;

void logReceived(const std::string& received) {
    const std::string text = SecretText::maskedDocument(received);
    if (text.size() <= kLoggedTextLimit) {
        Debug::log(text);
    } else {
        Debug::log(text.substr(0, kLoggedTextLimit), "\n... (", text.size(), " bytes in all)");
    }
}

} // namespace

engine::net::RequestOptions AdvertisementHandler::documentDownloadOptions() {
    engine::net::RequestOptions options = DownloadOptions.get();
    options.maxBytes = std::min(options.maxBytes, state::StrictXml::kMaxDocumentBytes);
    return options;
}

std::optional<std::string> AdvertisementHandler::webPageRefusal(const WebRequest& request) {
    // A captive portal or a misconfigured server answers 200 with a web page; however well-formed
    // it is, it is not a settings document.
    std::string mediaType = request.contentType().substr(0, request.contentType().find(';'));
    for (char& c : mediaType)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (mediaType.find("html") == std::string::npos) return std::nullopt;
    return "the server answered with a web page (Content-Type: " + request.contentType() +
           "), not a settings document";
}

bool AdvertisementHandler::ReadDownloadedFile(WebRequest& request) {
    if (auto refusal = webPageRefusal(request)) {
        Debug::logError("Ads file rejected: ", *refusal, "; the settings in force stay and the local copy is kept");
        return false;
    }
    std::string text = request.takeText();
    logReceived(text);
    // A download may be megabytes: its tree is built inside the received text instead of a copy
    // of it. So the text is put on disk beside the local copy first, and becomes the local copy
    // only when it was read in full.
    const std::filesystem::path localPath = GetAdSettingsPersistanceSotorageLocalFilePath();
    std::filesystem::path received = localPath;
    received += ".received";
    if (auto error = state::AtomicFile::write(received, text)) {
        Debug::logWarning("The download could not be put beside the local copy (", *error,
                          "); it is read from memory");
        return ReadFileFromXMLData(text);
    }
    std::error_code ignored;
    pugi::xml_document document;
    if (auto refusal = state::StrictXml::parseInPlace(text, document)) {
        std::filesystem::remove(received, ignored);
        Debug::logError("Ads file rejected: ", *refusal, "; the settings in force stay and the local copy is kept");
        return false;
    }
    if (!LoadAdsSettingsFromXMLDocument(document)) {
        std::filesystem::remove(received, ignored);
        return false;
    }
    Debug::log("File write Start");
    std::error_code error;
    std::filesystem::rename(received, localPath, error);
    if (error) {
        std::filesystem::remove(received, ignored);
        Debug::logError("Ads file not saved (", error.message(), "); the previous local copy is kept");
        return false;
    }
    Debug::log("File written.");
    return true;
}

std::string AdvertisementHandler::packageDocumentPath() {
    return "/advertisement_settings/" + UrlText::encodeComponent(ORVASettings::getANDROID_PACKAGE()) + ".xml";
}

std::string AdvertisementHandler::brandDocumentPath(const std::string& brandName) {
    return "/advertisement_settings/Default_" + UrlText::encodeComponent(brandName) + ".xml";
}

engine::Routine AdvertisementHandler::LoadAdvertisementSettingsOnline() {
    Debug::log("Requesting For Online File");
    const std::string address = engine::net::configServer() + packageDocumentPath();
    auto request = WebRequest::getFromConfigServer(packageDocumentPath(), documentDownloadOptions());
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
                WebRequest::getFromConfigServer(brandDocumentPath(brandName), documentDownloadOptions());
            co_await brandRequest;
            if (!brandRequest->succeeded()) {
                Debug::logError("Error Retrieving Server Ads File");
            } else {
                ReadDownloadedFile(*brandRequest);
            }
        }
    } else {
        Debug::log("Tring To Read From", address);
        ReadDownloadedFile(*request);
    }
    // The start-up goes on in every case, a rejected document included: the settings in force
    // (the local copy's) are sound, and the networks should start with them.
    AdInitializer::AdFileDidLoaded();
}

} // namespace game
