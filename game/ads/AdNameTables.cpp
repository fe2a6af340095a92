#include "AdNameTables.h"

#include <string>
#include <unordered_map>

namespace game {

namespace {

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Built on first use and never changed afterwards.
const std::unordered_map<std::string, AdvertisementEventType>& eventTable() {
    static const std::unordered_map<std::string, AdvertisementEventType> table{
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
    return table;
}

const std::unordered_map<std::string, AdvertisementType>& networkTable() {
    static const std::unordered_map<std::string, AdvertisementType> table{
        {"admob", AdvertisementType::Admob},       {"chartboost", AdvertisementType::Chartboost},
        {"unityad", AdvertisementType::UnityAd},   {"applovin", AdvertisementType::AppLovin},
        {"adcolony", AdvertisementType::AdColony}, {"vungle", AdvertisementType::Vungle},
        {"iconad", AdvertisementType::IconAd},     {"none", AdvertisementType::NONE},
    };
    return table;
}

} // namespace

AdvertisementEventType AdNameTables::eventType(std::string_view documentName) {
    auto it = eventTable().find(lowerCase(documentName));
    return it == eventTable().end() ? AdvertisementEventType::Default : it->second;
}

AdvertisementType AdNameTables::adType(std::string_view documentName) {
    auto it = networkTable().find(lowerCase(documentName));
    return it == networkTable().end() ? AdvertisementType::Admob : it->second;
}

std::string_view nameOf(AdvertisementType type) {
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
    return "Unknown";
}

} // namespace game
