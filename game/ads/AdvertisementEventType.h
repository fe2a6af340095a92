#pragma once
// The game moments the ad settings document configures. Default marks a document event whose
// name is not recognised; no entry point asks for it.

#include <cstdint>
#include <string_view>

namespace game {

enum class AdvertisementEventType : std::int32_t {
    Default = 0,
    GameStart = 1,
    PlayButtonPress = 2,
    SelectionScene = 3,
    GameplayStart = 4,
    GamePause = 5,
    GameComplete = 6,
    GameFail = 7,
    GameplayHome = 8,
    MainMenuExitDialogue = 9,
    GameplayExitDialogue = 10,
};

/// The member's name ("GameComplete"); "Unknown" for a value outside the enumeration.
std::string_view nameOf(AdvertisementEventType type);

} // namespace game
