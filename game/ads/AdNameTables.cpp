/*
 * Translates between the names written in the settings document and the two ad enumerations.
 * Document names go through one shared lookup, which lower-cases them and scans a constant table,
 * and the public functions then replace a miss with a fixed fallback. The opposite direction, used
 * for log lines, is a pair of switches with their own spellings, so a new enumerator needs both a
 * table row and a case. There is no mutable state, and calls may come in any order.
 */
#include "AdNameTables.h"

#include <optional>
#include <string>
#include <utility>

namespace game {

namespace {

// Entries must be written in lower case, since they are compared with a lower-cased name; one with
// a capital letter would never match. Default has no row because it is what a miss turns into.
constexpr std::pair<std::string_view, AdvertisementEventType> kEventTable[] = {
    {"gamestart", AdvertisementEventType::GameStart},
    {"playbuttonpress", AdvertisementEventType::PlayButtonPress},
    {"selectionscene", AdvertisementEventType::SelectionScene},
    {"gameplaystart", AdvertisementEventType::GameplayStart},
    {"gamepause", AdvertisementEventType::GamePause},
    {"gamecomplete", AdvertisementEventType::GameComplete},
    {"gamefail", AdvertisementEventType::GameFail},
    {"gameplayhome", AdvertisementEventType::GameplayHome},
    {"mainmenuexitdialogue", AdvertisementEventType::MainMenuExitDialogue},
    {"gameplayexitdialogue", AdvertisementEventType::GameplayExitDialogue},
};

// The "none" row matters: without it the name would miss and turn into Admob instead of NONE.
constexpr std::pair<std::string_view, AdvertisementType> kNetworkTable[] = {
    {"admob", AdvertisementType::Admob},       {"chartboost", AdvertisementType::Chartboost},
    {"unityad", AdvertisementType::UnityAd},   {"applovin", AdvertisementType::AppLovin},
    {"adcolony", AdvertisementType::AdColony}, {"vungle", AdvertisementType::Vungle},
    {"iconad", AdvertisementType::IconAd},     {"none", AdvertisementType::NONE},
};

// Lower-cased into a small buffer: a name longer than every table entry matches none, and the
// lookup never allocates (documents name an event or a network for every candidate).
template <class T, std::size_t N>
std::optional<T> lookUp(const std::pair<std::string_view, T> (&table)[N], std::string_view name) {
    char buffer[32];
    // The longest entries have 20 characters, so the 32 of the buffer leave room. A new entry
    // longer than 32 could never be found unless the buffer grows with it.
    if (name.size() > sizeof buffer) return std::nullopt;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // Only the ASCII letters A to Z are changed, whatever the locale: 'P' is 80, and 80 - 65 +
        // 97 gives 112, which is 'p'. Other bytes are compared as they stand.
        buffer[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // The buffer has no terminating zero; the length carried by the view marks the end, so a name
    // of exactly 32 characters still fits.
    const std::string_view lower(buffer, name.size());
    for (const auto& [entry, value] : table)
        if (entry == lower) return value;
    return std::nullopt;
}

} // namespace

AdvertisementEventType AdNameTables::eventType(std::string_view documentName) {
    return lookUp(kEventTable, documentName).value_or(AdvertisementEventType::Default);
}

AdvertisementType AdNameTables::adType(std::string_view documentName) {
    // A misspelt network is therefore kept as an Admob candidate and not dropped, and it keeps its
    // weight in the event.
    return lookUp(kNetworkTable, documentName).value_or(AdvertisementType::Admob);
}

std::string_view nameOf(AdvertisementType type) {
    // The switch has no default label, which lets compilers warn when a new enumerator lacks a
    // case. The returned views point at string literals and stay valid for the whole run.
    switch (type) {
    case AdvertisementType::NONE:
        return "NONE";
    case AdvertisementType::Admob:
        return "Admob";
    case AdvertisementType::Chartboost:
        return "Chartboost";
    case AdvertisementType::UnityAd:
        return "UnityAd";
    case AdvertisementType::AppLovin:
        return "AppLovin";
    case AdvertisementType::AdColony:
        return "AdColony";
    case AdvertisementType::Vungle:
        return "Vungle";
    case AdvertisementType::IconAd:
        return "IconAd";
    }
    return "Unknown";
}

std::string_view nameOf(AdvertisementEventType type) {
    switch (type) {
    case AdvertisementEventType::Default:
        return "Default";
    case AdvertisementEventType::GameStart:
        return "GameStart";
    case AdvertisementEventType::PlayButtonPress:
        return "PlayButtonPress";
    case AdvertisementEventType::SelectionScene:
        return "SelectionScene";
    case AdvertisementEventType::GameplayStart:
        return "GameplayStart";
    case AdvertisementEventType::GamePause:
        return "GamePause";
    case AdvertisementEventType::GameComplete:
        return "GameComplete";
    case AdvertisementEventType::GameFail:
        return "GameFail";
    case AdvertisementEventType::GameplayHome:
        return "GameplayHome";
    case AdvertisementEventType::MainMenuExitDialogue:
        return "MainMenuExitDialogue";
    case AdvertisementEventType::GameplayExitDialogue:
        return "GameplayExitDialogue";
    }
    // Reached only by a value that matches no case, such as a number cast to the enumeration.
    return "Unknown";
}

} // namespace game
