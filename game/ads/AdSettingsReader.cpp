// Sections: [conventions] [brand] [delay] [icons] [events] [failure stack] [identifiers]
//           [dialogues] [ranges and summary]
#include "AdSettingsReader.h"

#include "AdNameTables.h"
#include "AdXml.h"
#include "game/state/NumberText.h"
#include "game/state/StrictXml.h"

#include <sstream>
#include <utility>

namespace game {

namespace {

using engine::LogLevel;
using state::NumberText;

// Thrown by reject() from any depth of the section readers and caught in AdSettingsReader::read,
// which turns it into the result's error. It does not derive from std::exception, so a handler for
// that type would not catch it.
struct Rejection {
    std::string reason;
};

// Where each document identifier goes in the identifiers asset.
struct IdentifierRoute {
    // Matched exactly, capitals included, against the entry's Name; unlike event and network names
    // elsewhere in the document, it does not go through AdNameTables.
    const char* network;
    const char* key;
    const char* setting;
};
// Rows are per key, not per network, and their order is the order in which identifiers appear in
// the model and in the summary line.
constexpr IdentifierRoute kIdentifierRoutes[] = {
    {"UnityAd", "UnityAds", "UNITY_ADS_ANDROID"},
    {"Admob", "AdmobAdUnitBannerID", "AD_UNIT_ID_ANDROID"},
    {"Admob", "AdmobAdUnitInterstetialID", "AD_UNIT_ID_INTERSTETIAL_ANDROID"},
    {"AdColony", "AdColonyAppID", "ADCOLONY_APP_ID_ANDROID"},
    {"AdColony", "AdColonyAppZoneID", "ADCOLONY_APP_ZONE_ID_ANDROID"},
    {"Vungle", "VungleAppIDs", "VUNGLE_APP_ID_ANDROID"},
    {"Vungle", "VunglePlacementReferenceID", "VUNGLE_PLACEMENT_REFERENCE_ID_ANDROID"},
    {"Flurry", "FlurryAPI", "FLURRY_API_ANDROID"},
    {"Chartboost", "AppID", ""},
    {"Chartboost", "AppSignature", ""},
};

class Reading {
public:
    // The log function is kept by reference and must outlive this object.
    explicit Reading(const AdSettingsReader::LogFunction& log) : m_log(log) {}

    AdSettingsModel read(const pugi::xml_document& document) {
        // Has to come first, since the section readers look only at what it has filed.
        // computeRanges() needs the events to be read, and summarise() needs the final failure
        // stack and identifiers. The order in between decides which fault is reported when a
        // document has several.
        collect(document);
        readBrandName();
        readAdShowDelay();
        readIcons();
        readEvents();
        readFailureStack();
        readIdentifiers();
        readUpdateDialogue();
        readInformationDialogue();
        readPrivacyDialogue();
        computeRanges();
        summarise();
        return std::move(m_model);
    }

private:
    // [conventions] ------------------------------------------------------------------------------

    template <class... Args> void log(LogLevel level, const Args&... args) {
        // Without a log function the text is not even put together.
        if (m_log) m_log(level, engine::concat(args...));
    }
    // Being noreturn, it lets the helpers below use a value straight after their check. One
    // rejection abandons the whole document, including sections already read.
    template <class... Args> [[noreturn]] static void reject(const Args&... args) {
        throw Rejection{engine::concat(args...)};
    }

    // One walk over the document files every element the sections look for.
    void collect(const pugi::xml_document& document) {
        AdXml::forEachElement(document, [this](pugi::xml_node element) {
            // Most elements are none of these: the first letter sends them on their way.
            using A = AdXml;
            // pugixml gives an empty string for a node without a name, so the first character can
            // be read here and falls to the default case. A new section whose name starts with
            // another letter needs its own case, or it is never filed.
            switch (element.name()[0]) {
            case 'A':
                if (A::isNamed(element, "Advertisement"))
                    m_events.push_back(element);
                else if (A::isNamed(element, "ApplicationBrandName"))
                    addFirst(m_brandName, element);
                else if (A::isNamed(element, "AdShowDelay"))
                    addFirst(m_adShowDelay, element);
                else if (A::isNamed(element, "AdvertisementIcons"))
                    addFirst(m_icons, element);
                else if (A::isNamed(element, "AdvertisementIDs"))
                    m_identifierSections.push_back(element);
                break;
            case 'F':
                if (A::isNamed(element, "FailureStack")) m_failureStacks.push_back(element);
                break;
            case 'U':
                if (A::isNamed(element, "UpdateVersionDialogue")) m_updateDialogues.push_back(element);
                break;
            case 'I':
                if (A::isNamed(element, "InformationDialogue")) m_informationDialogues.push_back(element);
                break;
            case 'P':
                if (A::isNamed(element, "PrivacyDialogue")) m_privacyDialogues.push_back(element);
                break;
            default:
                break;
            }
        });
    }
    static void addFirst(pugi::xml_node& slot, pugi::xml_node element) {
        // An empty node tests false, so the first element found fills the slot and later
        // duplicates are ignored. Sections kept in vectors instead collect each occurrence.
        if (!slot) slot = element;
    }

    static std::string mandatoryAttribute(pugi::xml_node element, const char* name) {
        auto value = AdXml::escapedAttribute(element, name);
        if (!value) reject(AdXml::describe(element), " lacks the mandatory attribute \"", name, "\"");
        return *value;
    }
    static void requireAttribute(pugi::xml_node element, const char* name) {
        if (!element.attribute(name))
            reject(AdXml::describe(element), " lacks the mandatory attribute \"", name, "\"");
    }
    static pugi::xml_node mandatoryChild(pugi::xml_node element, const char* name) {
        pugi::xml_node child = AdXml::firstChild(element, name);
        if (!child) reject(AdXml::describe(element), " lacks the mandatory child <", name, ">");
        return child;
    }
    static void onlyElementChildren(pugi::xml_node element) {
        if (pugi::xml_node other = AdXml::firstNonElementChild(element))
            reject(AdXml::describe(element), " holds a ", AdXml::kindOf(other),
                   " where only elements may stand");
    }
    static std::int32_t mandatoryInteger(pugi::xml_node element, std::string_view text) {
        auto value = NumberText::parseInt(text);
        if (!value)
            reject(AdXml::describe(element), " holds \"", text.substr(0, 40),
                   "\", which is not a 32-bit integer");
        return *value;
    }
    static float mandatoryDecimal(pugi::xml_node element, std::string_view text) {
        auto value = NumberText::parsePlainDecimal(text);
        if (!value)
            reject(AdXml::describe(element), " holds \"", text.substr(0, 40),
                   "\", which is not a decimal number (digits with at most one point; no exponent, inf "
                   "or nan)");
        return *value;
    }

    // [brand] -------------------------------------------------------------------------------------

    void readBrandName() {
        if (m_brandName) m_model.ApplicationBrandNameSTR = mandatoryAttribute(m_brandName, "Value");
    }

    // [delay] -------------------------------------------------------------------------------------

    void readAdShowDelay() {
        if (!m_adShowDelay) return;
        std::string value = mandatoryAttribute(m_adShowDelay, "Value");
        // An empty Value leaves the delay unset, just as a missing element does; any other text
        // must be a decimal number or the document is rejected.
        if (!value.empty()) m_model.adShowDelay = mandatoryDecimal(m_adShowDelay, value);
    }

    // [icons] -------------------------------------------------------------------------------------

    void readIcons() {
        if (!m_icons) return;
        // Set even when the section turns out to be empty, so presence can be told apart from
        // content.
        m_model.hasIconsSection = true;
        for (pugi::xml_node child = m_icons.first_child(); child; child = child.next_sibling()) {
            // Text and other nodes between the elements are passed over here, while inside <Icons>
            // they reject the document.
            if (child.type() != pugi::node_element) continue;
            if (AdXml::isNamed(child, "DelayPerAd")) {
                float delay = mandatoryDecimal(child, mandatoryAttribute(child, "Value"));
                // With several DelayPerAd elements the last one stands.
                m_model.delayPerIconAd = delay;
                log(LogLevel::Info, "Delay ", delay);
            } else if (AdXml::isNamed(child, "Icons")) {
                // Needed because the loop below makes an icon of each child without looking at its
                // name; a stray text node would otherwise become an icon too.
                onlyElementChildren(child);
                std::vector<IconAd> icons;
                for (pugi::xml_node icon = child.first_child(); icon; icon = icon.next_sibling()) {
                    IconAd ad;
                    // A missing Icon or PlayStoreURL leaves that address empty and the entry is
                    // still added, but an element that is there without a Value rejects the
                    // document.
                    if (pugi::xml_node image = AdXml::firstDescendant(icon, "Icon"))
                        ad.IconURL = mandatoryAttribute(image, "Value");
                    if (pugi::xml_node link = AdXml::firstDescendant(icon, "PlayStoreURL"))
                        ad.PlayStoreURL = mandatoryAttribute(link, "Value");
                    log(LogLevel::Info, "Icon ", ad.IconURL);
                    log(LogLevel::Info, "URL ", ad.PlayStoreURL);
                    icons.push_back(std::move(ad));
                }
                // A later <Icons> replaces the whole list of an earlier one. An empty <Icons>
                // gives a list that is set but has no entries, which differs from having no
                // <Icons> at all.
                m_model.icons = std::move(icons);
            }
        }
    }

    // [events] ------------------------------------------------------------------------------------

    void readEvents() {
        m_model.AdEvents.reserve(m_events.size());
        for (pugi::xml_node element : m_events) {
            AdvertisementEvent event;
            event.RawName = mandatoryAttribute(element, "Name");
            event.DefinedName = AdNameTables::eventType(event.RawName);
            onlyElementChildren(element);

            pugi::xml_node skip = AdXml::firstChild(element, "SkipCount");
            // The skip count is treated leniently: absent or unreadable, it costs a warning and
            // the event keeps its initial count. A missing or unreadable Percentage further down
            // rejects the document instead.
            if (!skip) {
                log(LogLevel::Warning, "Event ", event.RawName, " has no SkipCount; 0 is used");
            } else if (auto count = NumberText::parseInt(AdXml::textContent(skip))) {
                event.SkipCount = *count;
            } else {
                log(LogLevel::Warning, "Event ", event.RawName, ": SkipCount \"",
                    AdXml::textContent(skip).substr(0, 40), "\" is not an integer; 0 is used");
            }

            for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
                // Other elements, SkipCount among them, are passed over, so candidates keep their
                // document order whatever stands between them.
                if (!AdXml::isNamed(child, "AdvertisementType")) continue;
                AdvertisementInfo candidate;
                candidate.RawType = mandatoryAttribute(child, "Name");
                candidate.Type = AdNameTables::adType(candidate.RawType);
                pugi::xml_node percentage = mandatoryChild(child, "Percentage");
                candidate.Percentage = mandatoryInteger(percentage, AdXml::textContent(percentage));
                if (candidate.Percentage < 0) {
                    // A negative weight would make the ranges overlap; it counts as no weight.
                    log(LogLevel::Warning, "Event ", event.RawName, ": candidate ", candidate.RawType,
                        " has percentage ", candidate.Percentage, "; 0 is used");
                    candidate.Percentage = 0;
                }
                event.Advertisements.push_back(std::move(candidate));
            }
            log(LogLevel::Info, "I Am Event Of Name ", event.RawName, " Skip Count ", event.SkipCount);
            // Grows in step with AdEvents, so index i means the same event in both;
            // computeRanges() relies on this to describe the element at fault.
            m_eventElements.push_back(element);
            m_model.AdEvents.push_back(std::move(event));
        }
    }

    // [failure stack] -----------------------------------------------------------------------------

    void readFailureStack() {
        // Children are counted over all stacks together, whatever their name or kind, so the
        // vector can be sized once. Every filled slot belongs to a counted child, which keeps the
        // index within bounds.
        std::size_t slots = 0;
        for (pugi::xml_node stack : m_failureStacks)
            for (pugi::xml_node child = stack.first_child(); child; child = child.next_sibling())
                ++slots;
        // An empty <FailureStack/> counts the same as none, and both give the default stack.
        if (slots == 0) {
            m_model.FailureStack = AdSettingsModel::defaultFailureStack();
            return;
        }
        log(LogLevel::Info, "Reading Failure Stack From Online File");
        m_model.isFailureStackFromDocument = true;
        // Slots start as NONE, and a child with another name leaves one unfilled at the end.
        // Children Vungle, a <Note> and Admob count as three slots and give Vungle, Admob, NONE.
        m_model.FailureStack.assign(slots, AdvertisementType::NONE);
        std::size_t filled = 0;
        for (pugi::xml_node stack : m_failureStacks) {
            // Several stacks are joined in document order, because the fill position carries on
            // from one to the next.
            onlyElementChildren(stack);
            for (pugi::xml_node child = stack.first_child(); child; child = child.next_sibling()) {
                if (!AdXml::isNamed(child, "AdvertisementType")) continue;
                m_model.FailureStack[filled++] = AdNameTables::adType(mandatoryAttribute(child, "Name"));
            }
        }
    }

    // [identifiers] -------------------------------------------------------------------------------

    void readIdentifiers() {
        log(LogLevel::Info, "Trying To Read Ad Ids");
        if (m_identifierSections.empty()) {
            log(LogLevel::Info, "Using Hard Coded Ads ", 0);
            return;
        }
        log(LogLevel::Info, "Using Ads From XML");
        m_model.hasIdentifiersSection = true;
        // Several entries for one network: the last one counts for all of its keys.
        pugi::xml_node lastEntry[std::size(kIdentifierRoutes)];
        for (pugi::xml_node section : m_identifierSections) {
            onlyElementChildren(section);
            for (pugi::xml_node entry = section.first_child(); entry; entry = entry.next_sibling()) {
                if (!AdXml::isNamed(entry, "AdvertisementID")) continue;
                requireAttribute(entry, "Name");
                onlyElementChildren(entry);
                // The structure is checked for each entry, also for networks that have no route
                // and for entries a later one will replace, so a fault in any of them rejects the
                // document.
                for (pugi::xml_node idName = entry.first_child(); idName; idName = idName.next_sibling()) {
                    if (!AdXml::isNamed(idName, "AdvertisementIDName")) continue;
                    requireAttribute(idName, "Name");
                    mandatoryChild(idName, "Value");
                }
                // The networks' names have nothing to escape, so the value compares as it stands.
                const std::string_view network = entry.attribute("Name").value();
                // The entry is noted for each route of its network, replacing an earlier one even
                // where it lacks the key. If a second Admob entry gives only the banner, the
                // interstitial identifier of the first is not used.
                for (std::size_t i = 0; i < std::size(kIdentifierRoutes); ++i)
                    if (network == kIdentifierRoutes[i].network) lastEntry[i] = entry;
            }
        }
        for (std::size_t i = 0; i < std::size(kIdentifierRoutes); ++i) {
            const IdentifierRoute& route = kIdentifierRoutes[i];
            if (!lastEntry[i]) continue;
            // A key the entry does not give adds nothing to the model, whereas a key with an empty
            // value is recorded as empty.
            if (auto value = AdSettingsReader::identifierValue(lastEntry[i], route.key))
                m_model.identifiers.push_back({route.network, route.key, route.setting, std::move(*value)});
        }
    }

    // [dialogues] ---------------------------------------------------------------------------------

    void readUpdateDialogue() {
        // Each dialogue is checked in full, and the last one with a LiveVersion ends up in the
        // model.
        for (pugi::xml_node dialogue : m_updateDialogues) {
            onlyElementChildren(dialogue);
            pugi::xml_node skip = mandatoryChild(dialogue, "SkipCount");
            AdSettingsModel::UpdateDialogue update;
            update.SkipCount = mandatoryInteger(skip, AdXml::textContent(skip));
            update.Text = AdXml::textContent(mandatoryChild(dialogue, "Text"));
            pugi::xml_node live = AdXml::firstChild(dialogue, "LiveVersion");
            // Without a LiveVersion the dialogue is dropped only after its other children were
            // checked, and an update taken from an earlier dialogue stays in place.
            if (!live) continue;
            update.LiveVersion = mandatoryDecimal(live, mandatoryAttribute(live, "Value"));
            log(LogLevel::Info, "Setting Ad Initializer ");
            m_model.update = std::move(update);
        }
    }

    void readInformationDialogue() {
        // When there are several, each must be complete and the last one wins; a missing child in
        // an earlier one still rejects the document.
        for (pugi::xml_node dialogue : m_informationDialogues) {
            AdSettingsModel::InformationDialogue information;
            information.Text = AdXml::textContent(mandatoryChild(dialogue, "Text"));
            information.Heading = AdXml::textContent(mandatoryChild(dialogue, "Heading"));
            pugi::xml_node version = mandatoryChild(dialogue, "InformationVersion");
            information.InformationVersion = mandatoryDecimal(version, AdXml::textContent(version));
            m_model.information = std::move(information);
        }
    }

    void readPrivacyDialogue() {
        // Follows the same rule as the information dialogue: both children are mandatory in each
        // occurrence, and the last occurrence is kept.
        for (pugi::xml_node dialogue : m_privacyDialogues) {
            AdSettingsModel::PrivacyDialogue privacy;
            privacy.Text = AdXml::textContent(mandatoryChild(dialogue, "Text"));
            privacy.PrivacyURL = AdXml::textContent(mandatoryChild(dialogue, "PrivacyURL"));
            m_model.privacy = std::move(privacy);
        }
    }

    // [ranges and summary] -----------------------------------------------------------------------

    void computeRanges() {
        for (std::size_t i = 0; i < m_model.AdEvents.size(); ++i) {
            AdvertisementEvent& event = m_model.AdEvents[i];
            // Checked before the ranges are made, so an event without candidates is reported by
            // name instead of being left with nothing to pick from.
            if (event.Advertisements.empty())
                reject(AdXml::describe(m_eventElements[i]), " (event \"", event.RawName,
                       "\") has no <AdvertisementType> child; every event needs at least one candidate");
            // The percentages are weights and no total of 100 is asked for here; only the 32-bit
            // limit counts. Weights of 2000000000 and 200000000 add up to 2200000000 and reject
            // the document.
            if (!event.RefreshAdvertisementRandomRangeLimits())
                reject(AdXml::describe(m_eventElements[i]), " (event \"", event.RawName,
                       "\"): the percentages add up to more than 2147483647");
        }
    }

    void summarise() {
        // Relies on log() doing nothing without a function, so leaving early loses no output and
        // saves building the line.
        if (!m_log) return; // nothing below is needed but the lines
        log(LogLevel::Info, "Failure Stack Will Be");
        for (AdvertisementType type : m_model.FailureStack)
            log(LogLevel::Info, nameOf(type));
        std::ostringstream found;
        found << "Ad Ids From XML:";
        if (m_model.identifiers.empty()) found << " none";
        for (const auto& id : m_model.identifiers) {
            found << ' ' << id.network << '.' << id.key << '=';
            // The Chartboost signature signs the app's requests: it is not printed in full.
            if (id.key == "AppSignature") {
                found << (id.value.empty() ? ""
                                           : "(set, " + std::to_string(id.value.size()) + " characters)");
            } else if (id.key == "FlurryAPI") {
                // The analytics key is a secret too: its last four characters tell keys apart.
                const std::size_t shown = std::min<std::size_t>(4, id.value.size());
                // The min() above keeps the subtraction from going below zero, which would wrap in
                // an unsigned size. A key of 20 characters is printed as 16 stars and its last
                // four characters.
                found << std::string(id.value.size() - shown, '*') << id.value.substr(id.value.size() - shown);
            } else {
                found << id.value;
            }
        }
        log(LogLevel::Info, found.str());
    }

    // A reference to the caller's function, not a copy.
    const AdSettingsReader::LogFunction& m_log;
    AdSettingsModel m_model;
    pugi::xml_node m_brandName, m_adShowDelay, m_icons;
    std::vector<pugi::xml_node> m_events, m_eventElements, m_failureStacks, m_identifierSections;
    std::vector<pugi::xml_node> m_updateDialogues, m_informationDialogues, m_privacyDialogues;
};

} // namespace

AdSettingsReader::Result AdSettingsReader::read(const pugi::xml_document& document, const LogFunction& log) {
    Result result;
    try {
        // The assignment happens only when the whole reading succeeds; after a rejection the
        // half-filled model goes away with the temporary, and the result carries just the error.
        // Exceptions other than the two caught here pass on to the caller.
        result.model = Reading(log).read(document);
    } catch (const Rejection& rejection) {
        result.error = rejection.reason;
    } catch (const std::bad_alloc&) {
        result.error = "the document is too large to read";
    }
    return result;
}

// Within one entry the first element with the key wins, while among several entries for a network
// the last one does. No match gives nullopt, so a caller can tell a missing key from an empty
// value.
std::optional<std::string> AdSettingsReader::identifierValue(pugi::xml_node entry, std::string_view key) {
    for (pugi::xml_node idName = entry.first_child(); idName; idName = idName.next_sibling()) {
        if (!AdXml::isNamed(idName, "AdvertisementIDName")) continue;
        if (AdXml::attributeIs(idName, "Name", key))
            return AdXml::textContent(AdXml::firstChild(idName, "Value"));
    }
    return std::nullopt;
}

AdSettingsReader::Result AdSettingsReader::readText(std::string_view text, const LogFunction& log) {
    pugi::xml_document document;
    // The parser hands back a reason only when it refuses the text; that reason becomes the error,
    // and no section is read.
    if (auto refusal = state::StrictXml::parse(text, document)) {
        Result result;
        result.error = std::move(*refusal);
        return result;
    }
    // The document ends with this function. The result may outlive it because the model holds its
    // own strings and numbers and no nodes.
    return read(document, log);
}

} // namespace game
