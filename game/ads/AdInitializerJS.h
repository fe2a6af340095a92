#pragma once
// The bridge for scripts of the game's second scripting language: its static operations send the
// entry points as named messages to the bridge object that started last, which carries the ad
// controller as well (whose "NonStatic" operations receive them).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "AdState.h"

namespace game {

class AdInitializerJS : public engine::Behaviour {
    SD_COMPONENT(AdInitializerJS, engine::Behaviour)

public:
    inline static constexpr AdStateField<&AdState::scriptBridgeTarget> CurrentTargetObject{};

    void start() override { CurrentTargetObject = &gameObject(); }

    static void ShowStartButtonPressAdd() { send("ShowStartButtonPressAddNonStatic"); }
    static void ShowGamePlayStartAdd() { send("ShowGamePlayStartAddNonStatic"); }
    static void ShowGamePausedAdd() { send("ShowGamePausedAddNonStatic"); }
    static void ShowGameCompleteScreenAdd() { send("ShowGameCompleteScreenAddNonStatic"); }
    static void ShowGameFaillScreenAdd() { send("ShowGameFaillScreenAddNonStatic"); }
    static void ShowBackToMainMenuScreenAdd() { send("ShowBackToMainMenuScreenAddNonStatic"); }
    static void ShowSelectionScreenEntredAd() { send("ShowSelectionScreenEntredAdNonStatic"); }
    static void ShowGameStartedAdd() { send("ShowGameStartedAddNonStatic"); }

private:
    static void send(const char* message);
};

} // namespace game
