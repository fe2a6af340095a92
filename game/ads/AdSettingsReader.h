#pragma once
// The reader of the ad settings document: <ApplicationBrandName>, <AdShowDelay>,
// <AdvertisementIcons>, the <Advertisement> events, <FailureStack>, <AdvertisementIDs> and the
// three dialogues in that order, then the draw ranges. It only reads; a document that breaks a
// rule is rejected with a reason naming the element and the rule.
// It needs nothing but pugixml and expat, so the tools and the fuzz target use exactly this code.

#include "AdSettingsModel.h"
#include "engine/core/Log.h"

#include <pugixml.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class AdSettingsReader {
public:
    using LogFunction = std::function<void(engine::LogLevel, const std::string&)>;

    struct Result {
        std::optional<AdSettingsModel> model; // set when the document was accepted
        std::string error;                    // why it was rejected
    };

    /// Reads a parsed document. `log` receives the reading's diagnostic lines (may be empty).
    static Result read(const pugi::xml_document& document, const LogFunction& log = {});
    /// Checks and parses `text` as every document of the game is (state::StrictXml), then reads it.
    static Result readText(std::string_view text, const LogFunction& log = {});
    /// The "Value" text of the first "AdvertisementIDName" of an "AdvertisementID" whose "Name"
    /// is the key.
    static std::optional<std::string> identifierValue(pugi::xml_node advertisementId, std::string_view key);
};

} // namespace game
