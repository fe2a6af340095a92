#pragma once
// The ad settings document in memory: the events with their candidate networks, the failure
// stack and the brand name, read at creation from the local copy (else the packaged copy, else the
// built-in document) and replaced when the download arrives. It also hands the document's
// identifiers, icons and dialogue settings to the identifiers asset and the ad controller.
//
// One instance per engine (in its ad record), created by GetInstance. A document that breaks a rule changes
// nothing: the settings in force stay as they were.

#include "AdSettingsModel.h"
#include "AdvertisementEvent.h"
#include "AdvertisementEventType.h"
#include "AdvertisementType.h"
#include "engine/core/Log.h"
#include "AdState.h"
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class AdvertisementHandler {
public:
    std::string PersistanceStoragePath;
    // The document in force, in the engine's ad record (AdState.h).
    std::vector<AdvertisementEvent>& AdEvents{AdState::current().AdEvents};
    std::vector<AdvertisementType>& FailureStack{AdState::current().FailureStack};
    std::string& ApplicationBrandNameSTR{AdState::current().ApplicationBrandNameSTR};

    /// The single handler, created on the first call, which reads the local copy, else the
    /// packaged copy, else goes on without events and saves the built-in document for the next
    /// start. A copy that is not read in full counts as missing, so creation always succeeds.
    static AdvertisementHandler* GetInstance();

    /// Downloads the document by package name, else by brand name, and applies it; then tells the
    /// controller the document's step is over (AdInitializer::AdFileDidLoaded). Run it as a
    /// routine of the controller behaviour.
    engine::Routine LoadAdvertisementSettingsOnline();
    /// Downloads the brand document and applies the entry of `brandName`; then the controller's
    /// start-up goes on (AdInitializer::InitializeAndLoadAllAds), whatever the download gave.
    engine::Routine GetBrandDetailOnline(std::string brandName);
    /// Applies every "Brand" entry named `brandName` (the last one wins) to the selected brand
    /// record and the identifiers asset. A document that breaks a rule changes nothing (false).
    bool LoadBrandSettingsFromXMLDocument(const pugi::xml_document& document, const std::string& brandName);
    /// Parses and reads the text; only when both succeed does it replace the local copy.
    bool ReadFileFromXMLData(const std::string& text);
    /// ReadFileFromXMLData on a downloaded body, unless the server sent a web page.
    /// The body is taken from the request.
    bool ReadDownloadedFile(engine::net::WebRequest& request);
    /// Reads every element of the document and the draw ranges; applies all of it, or nothing when rejected.
    bool LoadAdsSettingsFromXMLDocument(const pugi::xml_document& document);
    /// Writes the text as the new local copy (atomically); false, with an error line, on failure.
    bool ReplaceLocalXMLFileWithFileData(const std::string& text);

    std::string GetAdSettingsPersistanceSotorageLocalFilePath() const;
    static std::string GetAdSettingsAssetsFilePath();
    /// The built-in document.
    static const std::string& GetFileXMLData();
    /// Server paths of the document by package and by brand; the names are percent-encoded.
    static std::string packageDocumentPath();
    static std::string brandDocumentPath(const std::string& brandName);

    AdvertisementEventType GetAdEventType(const std::string& name) const;
    AdvertisementType GetAdType(const std::string& name) const;
    /// The first event of that type, or none.
    const AdvertisementEvent* GetAdvertisementEventWithType(AdvertisementEventType type) const;
    /// The per-event choice: skip counter, then the weighted draw; NONE when the type is not configured.
    AdvertisementType GetAdTypeToShowAtAdEvent(AdvertisementEventType type) const;
    bool TestExistanceIconAdAtAdEvent(AdvertisementEventType type) const;
    /// Runs the choice once for every event (a test aid; it advances the skip counters).
    void ShowAllAds() const;

    /// Timeouts and size cap of the document downloads; the cap is never above the one every
    /// document shares (state::StrictXml::kMaxDocumentBytes).
    inline static constexpr AdStateField<&AdState::DownloadOptions> DownloadOptions{};
    static engine::net::RequestOptions documentDownloadOptions();
    /// Why a downloaded body is not a document at all (a web page), or nothing.
    static std::optional<std::string> webPageRefusal(const engine::net::WebRequest& request);

    static std::string GetNamedTagFromNodeList(const std::vector<pugi::xml_node>& elements,
                                               const char* attribute);
    static std::optional<std::string> GetValueFromInnerNode(pugi::xml_node advertisementId,
                                                            const std::string& key);
    static int GetAdvertisementTypeNodesCountInNodes(pugi::xml_node parent);

private:
    struct ReadCopy {
        pugi::xml_document document;
        AdSettingsModel model;
        std::vector<std::pair<engine::LogLevel, std::string>> lines; // the reading's diagnostics
    };

    AdvertisementHandler() = default;
    void create();
    /// The copy at `path` parsed and read, or nothing (with a line saying why).
    static std::optional<ReadCopy> readCopy(const std::string& path);

    inline static constexpr AdStateField<&AdState::handler> instance{};
};

} // namespace game
