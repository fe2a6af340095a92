// The entry points: one static operation per game moment. Each runs its pre-steps, the
// interstitial step of its event, its post-steps and the icon-ad step of the same event, in this
// order; the rating scheduler hears of the moments that count for rating.
#include "AdInitializer.h"
#include "engine/core/Engine.h"
#include "game/state/PrefKeys.h"
#include "game/state/RatingEventReport.h"

namespace game {

using engine::Debug;
using Event = AdvertisementEventType;

void AdInitializer::reportRatingEvent(const char* eventName) {
    state::reportRatingEvent(eventName);
}

void AdInitializer::ShowGameStartedAdd() {
    Debug::log("Game start");
    ShowAdWithEventType(Event::GameStart);
    ShowIconAdWithEventType(Event::GameStart);
}

void AdInitializer::ShowStartButtonPressAdd() {
    ShowAdWithEventType(Event::PlayButtonPress);
    reportRatingEvent("StartButtonPress");
    ShowIconAdWithEventType(Event::PlayButtonPress);
}

void AdInitializer::ShowSelectionScreenEntredAd() {
    ShowAdWithEventType(Event::SelectionScene);
    ShowIconAdWithEventType(Event::SelectionScene);
}

void AdInitializer::ShowGamePlayStartAdd() {
    reportRatingEvent("GameStart");
    logFlurryEvent("GamePlay Start " + std::to_string(state::keys::SelectedLevel.get()));
    ShowAdWithEventType(Event::GameplayStart);
    ShowIconAdWithEventType(Event::GameplayStart);
}

void AdInitializer::ShowGamePausedAdd() {
    ShowAdWithEventType(Event::GamePause);
    ShowIconAdWithEventType(Event::GamePause);
}

void AdInitializer::ShowGameCompleteScreenAdd() {
    reportRatingEvent("GameComplete");
    ShowAdWithEventType(Event::GameComplete);
    ShowIconAdWithEventType(Event::GameComplete);
}

void AdInitializer::ShowGameFaillScreenAdd() {
    reportRatingEvent("GameFail");
    ShowAdWithEventType(Event::GameFail);
    ShowIconAdWithEventType(Event::GameFail);
}

void AdInitializer::ShowBackToMainMenuScreenAdd() {
    ShowAdWithEventType(Event::GameplayHome);
    ShowIconAdWithEventType(Event::GameplayHome);
}

void AdInitializer::ShowMainMenuExitDialogueAdd() {
    ShowAdWithEventType(Event::MainMenuExitDialogue);
    reportRatingEvent("MainMenuExit");
    ShowIconAdWithEventType(Event::MainMenuExitDialogue);
}

void AdInitializer::ShowGameplayExitDialogueAdd() {
    ShowAdWithEventType(Event::GameplayExitDialogue);
    reportRatingEvent("GameplayExit");
    ShowIconAdWithEventType(Event::GameplayExitDialogue);
}

} // namespace game
