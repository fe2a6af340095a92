// Sections: [instance and creation] [reading and applying] [local copy] [choice] [node helpers]
// The download routine is in AdvertisementHandlerOnline.cpp.
#include "AdvertisementHandler.h"

#include "AdInitializer.h"
#include "AdNameTables.h"
#include "AdSettingsReader.h"
#include "AdXml.h"
#include "ORVASettings.h"
#include "engine/core/Engine.h"
#include "game/state/AtomicFile.h"
#include "game/state/StrictXml.h"

#include <filesystem>
#include <sstream>

namespace game {

using engine::Debug;

namespace {

// Weights count relative to their event's sum: 50 and 50 give the ranges 0 to 49 and 50 to 99 in a
// draw below 100. GameComplete alone states a skip count. The text has to satisfy the reader's
// rules, since the next start reads it back from the local copy.
const char* const kBuiltInDocument = R"(<?xml version="1.0" encoding="utf-8"?>
<Pernolivast_SERVER>
  <Advertisement Name="GameComplete">
    <SkipCount>0</SkipCount>
    <AdvertisementType Name="UnityAd">
      <Percentage>50</Percentage>
    </AdvertisementType>
    <AdvertisementType Name="Admob">
      <Percentage>50</Percentage>
    </AdvertisementType>
  </Advertisement>
  <Advertisement Name="GameFail">
    <AdvertisementType Name="UnityAd">
      <Percentage>50</Percentage>
    </AdvertisementType>
    <AdvertisementType Name="Admob">
      <Percentage>50</Percentage>
    </AdvertisementType>
  </Advertisement>
  <Advertisement Name="PlayButtonPress">
    <AdvertisementType Name="Chartboost">
      <Percentage>100</Percentage>
    </AdvertisementType>
  </Advertisement>
  <Advertisement Name="GameplayHome">
    <AdvertisementType Name="UnityAd">
      <Percentage>50</Percentage>
    </AdvertisementType>
    <AdvertisementType Name="Admob">
      <Percentage>50</Percentage>
    </AdvertisementType>
  </Advertisement>
</Pernolivast_SERVER>
)";

// Has the signature of the reader's log callback, so it can be passed to read() directly; create()
// also uses it to replay lines it held back.
void logReading(engine::LogLevel level, const std::string& line) {
    Debug::write(level, line);
}

} // namespace

// [instance and creation] ------------------------------------------------------------------------

AdvertisementHandler* AdvertisementHandler::GetInstance() {
    // A reference to the stored pointer, so the assignment below fills the shared instance itself.
    auto& current = instance.get();
    if (!current) {
        Debug::log("Creating Ads Handler Instance");
        std::shared_ptr<AdvertisementHandler> created(new AdvertisementHandler());
        // The instance is stored only after create() returns. Until then current is empty, so code
        // reached from create() must not call GetInstance(): it would start a second creation.
        created->create();
        current = std::move(created);
    }
    Debug::log("returning instance");
    return current.get();
}

std::optional<AdvertisementHandler::ReadCopy> AdvertisementHandler::readCopy(const std::string& path) {
    ReadCopy copy;
    if (auto refusal = state::StrictXml::parseFile(path, copy.document)) {
        // No local copy is what every first start finds: that is not worth a warning.
        std::error_code error;
        // The overload with an error code does not throw; if the check itself fails it returns
        // false, and the file is logged as missing.
        const bool isMissing = !std::filesystem::exists(path, error);
        Debug::logAt(isMissing ? engine::LogLevel::Info : engine::LogLevel::Warning, "Ads file at ", path,
                     " not read: ", *refusal);
        return std::nullopt;
    }
    // The reading's own lines are held back until the copy is known to be the one in use.
    AdSettingsReader::Result result = AdSettingsReader::read(
        copy.document, [&copy](engine::LogLevel level, const std::string& line) { copy.lines.push_back({level, line}); });
    if (!result.model) {
        Debug::logError("Ads file at ", path, " rejected: ", result.error, "; the next source is tried");
        return std::nullopt;
    }
    // The document travels along with the model, because create() may still have to write it out
    // as the local copy.
    copy.model = std::move(*result.model);
    return copy;
}

void AdvertisementHandler::create() {
    Debug::log("Advertisement Handler Constructor");
    PersistanceStoragePath = engine::app().persistentDataPath().string();

    // A copy that cannot be read, or that is read but breaks a rule, counts as missing: the next
    // source is tried, and only a copy that was read in full is ever saved as the local copy.
    const std::string localPath = GetAdSettingsPersistanceSotorageLocalFilePath();
    Debug::log("Trying to Read Persistance Storage ", localPath);
    std::optional<ReadCopy> copy = readCopy(localPath);
    if (copy) {
        Debug::log("Read File Done");
    } else {
        Debug::logError("No File Found At Persistance Storage... Trying To Save Assets File To Storage");
        const std::string packagedPath = GetAdSettingsAssetsFilePath();
        Debug::log("Trying to Read ", packagedPath);
        copy = readCopy(packagedPath);
        if (copy) {
            // Without indentation: indented, a deeply nested copy would grow with the square of its
            // depth and be refused as too large at the next start.
            std::ostringstream text;
            copy->document.save(text, "", pugi::format_raw);
            ReplaceLocalXMLFileWithFileData(text.str());
            Debug::log("Read File Done");
        } else {
            Debug::logError("No File Found At Assets As Well... Trying To Save Hard Coded XML To Storage");
            // This run goes on without events; the built-in ones take effect at the next start,
            // unless this run's download replaces them first.
            ReplaceLocalXMLFileWithFileData(GetFileXMLData());
            copy.emplace();
            AdSettingsReader::Result empty = AdSettingsReader::read(
                copy->document,
                [&copy](engine::LogLevel level, const std::string& line) { copy->lines.push_back({level, line}); });
            // The built-in document always reads; should it ever not, this run goes on with an
            // empty model rather than one read from nowhere.
            if (empty.model)
                copy->model = std::move(*empty.model);
            else
                Debug::logError("The built-in ads document was rejected: ", empty.error);
        }
    }
    Debug::log("Offline File With Data is :( Still Working");
    for (const auto& [level, line] : copy->lines)
        logReading(level, line);
    AdState::current().apply(std::move(copy->model));
    Debug::log("Loading Of All Files Done");
}

// [reading and applying] -------------------------------------------------------------------------

bool AdvertisementHandler::ReadFileFromXMLData(const std::string& text) {
    pugi::xml_document document;
    if (auto refusal = state::StrictXml::parse(text, document)) {
        Debug::logError("Ads file rejected: ", *refusal, "; the settings in force stay and the local copy is kept");
        return false;
    }
    // Applies the settings before anything is saved, so a document that the reader rejects cannot
    // replace the local copy.
    if (!LoadAdsSettingsFromXMLDocument(document)) return false;
    // Stores the text as received. A false from here means only that saving failed: the new
    // settings are already in force for this run, but the next start reads the earlier copy.
    return ReplaceLocalXMLFileWithFileData(text);
}

bool AdvertisementHandler::LoadAdsSettingsFromXMLDocument(const pugi::xml_document& document) {
    AdSettingsReader::Result result = AdSettingsReader::read(document, logReading);
    if (!result.model) {
        Debug::logError("Ads file rejected: ", result.error, "; the settings in force stay");
        return false;
    }
    AdState::current().apply(std::move(*result.model));
    return true;
}

// [local copy] -----------------------------------------------------------------------------------

bool AdvertisementHandler::ReplaceLocalXMLFileWithFileData(const std::string& text) {
    Debug::log("File write Start");
    const std::string path = GetAdSettingsPersistanceSotorageLocalFilePath();
    // The result holds a reason only when writing failed. The text is not parsed here, so callers
    // should pass only what the reader accepts: otherwise the next start rejects the local copy
    // and falls back to the packaged file.
    if (auto error = state::AtomicFile::write(path, text)) {
        Debug::logError("Ads file not saved (", *error, "); the previous local copy is kept");
        return false;
    }
    Debug::log("File written.");
    return true;
}

// For a package com.example.game the file is com.example.game.xml in the storage folder. The
// result is right only once create() has set that folder, and a changed package name means that
// the earlier copy is no longer found.
std::string AdvertisementHandler::GetAdSettingsPersistanceSotorageLocalFilePath() const {
    return PersistanceStoragePath + "/" + ORVASettings::getANDROID_PACKAGE() + ".xml";
}

std::string AdvertisementHandler::GetAdSettingsAssetsFilePath() {
    return engine::app().dataPath().string() + "/ORVAAds/ManualXML/" + ORVASettings::getANDROID_PACKAGE() +
           ".xml";
}

const std::string& AdvertisementHandler::GetFileXMLData() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::string text = kBuiltInDocument;
    return text;
}

// [choice] ---------------------------------------------------------------------------------------

AdvertisementEventType AdvertisementHandler::GetAdEventType(const std::string& name) const {
    return AdNameTables::eventType(name);
}

AdvertisementType AdvertisementHandler::GetAdType(const std::string& name) const {
    return AdNameTables::adType(name);
}

// The first match wins, so a second event of the same type is never reached through here. The
// pointer leads into AdEvents and is good only until the next apply().
const AdvertisementEvent*
AdvertisementHandler::GetAdvertisementEventWithType(AdvertisementEventType type) const {
    for (const auto& event : AdEvents)
        if (event.DefinedName == type) return &event;
    return nullptr;
}

AdvertisementType AdvertisementHandler::GetAdTypeToShowAtAdEvent(AdvertisementEventType type) const {
    Debug::log("Get Ad Type ", nameOf(type));
    const AdvertisementEvent* event = GetAdvertisementEventWithType(type);
    if (!event) {
        Debug::log("No Ad Event With Type ", nameOf(type), " Added. Please Ad One(If Required)");
        return AdvertisementType::NONE;
    }
    // Asking has a side effect: it advances the event's stored skip counter, so call it once per
    // occurrence. With a skip count of 2, the counter goes to 1 and 2 and both calls give NONE;
    // the third call finds 3 above 2, resets the counter to 0 and draws.
    return event->GetRandomAdTypeShownThisTime();
}

// Only looks through the candidates, without a draw or a step of the skip counter, so it can be
// asked as often as needed. An icon ad with weight 0 counts as well.
bool AdvertisementHandler::TestExistanceIconAdAtAdEvent(AdvertisementEventType type) const {
    const AdvertisementEvent* event = GetAdvertisementEventWithType(type);
    return event && event->TestExistenceOfAdvertisement(AdvertisementType::IconAd);
}

// The results are dropped, but each call still moves its event's skip counter, so running this
// shifts when the next ads are served.
void AdvertisementHandler::ShowAllAds() const {
    for (const auto& event : AdEvents)
        event.GetRandomAdTypeShownThisTime();
}

// [node helpers] ---------------------------------------------------------------------------------

std::string AdvertisementHandler::GetNamedTagFromNodeList(const std::vector<pugi::xml_node>& elements,
                                                          const char* attribute) {
    if (elements.empty()) return {};
    // Only the first element is looked at. A missing attribute gives the same empty string as an
    // empty list, and the value comes in escaped form, with & as &amp;.
    return AdXml::escapedAttribute(elements.front(), attribute).value_or(std::string());
}

std::optional<std::string> AdvertisementHandler::GetValueFromInnerNode(pugi::xml_node advertisementId,
                                                                       const std::string& key) {
    return AdSettingsReader::identifierValue(advertisementId, key);
}

// Counts direct children only: the built-in GameComplete event has a SkipCount and two
// AdvertisementType children, which gives 2. An empty parent node gives 0.
int AdvertisementHandler::GetAdvertisementTypeNodesCountInNodes(pugi::xml_node parent) {
    int count = 0;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (std::string_view(child.name()) == "AdvertisementType") ++count;
    return count;
}

} // namespace game
