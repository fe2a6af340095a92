#include "MySelectionScreenManager.h"

#include "RampPages.h"
#include "game/ads/AdInitializer.h"
#include "game/shell/ORVAApplication.h"
#include "game/state/PrefKeys.h"

namespace game {

void MySelectionScreenManager::bindMethods(engine::MethodTable& t) {
    t.bind("modeSelection", &MySelectionScreenManager::modeSelection);
    t.bind("rampSelection", &MySelectionScreenManager::rampSelection);
    t.bind("PlayClick", &MySelectionScreenManager::PlayClick);
    t.bind("NextClick", &MySelectionScreenManager::NextClick);
    t.bind("BackClick", &MySelectionScreenManager::BackClick);
    t.bind("SettingsClick", &MySelectionScreenManager::SettingsClick);
    t.bind("BackFromSettingsClicked", &MySelectionScreenManager::BackFromSettingsClicked);
    t.bind("NextClicked", &MySelectionScreenManager::NextClicked);
    t.bind("BackClicked", &MySelectionScreenManager::BackClicked);
}


void MySelectionScreenManager::start() {
    setActiveIfSet(ModeSelection, false);
}

void MySelectionScreenManager::showBlackOut() {
    setActiveIfSet(BlackOut, true);
}

// Stores the mode and loads nothing; PlayClick(), NextClick() or a ramp button starts the scene
// afterwards.
void MySelectionScreenManager::modeSelection(int modeSelection) {
    state::keys::SelectedMode.set(modeSelection);
}

void MySelectionScreenManager::rampSelection(int rampSelection) {
    chooseRampAndPlay(rampSelection);
}

// No ramp is written here, so the one stored earlier stays in place.
void MySelectionScreenManager::PlayClick() {
    showBlackOut();
    ORVAApplication::LoadLevel("GamePlay");
    AdInitializer::ShowStartButtonPressAdd();
}

// The same load as PlayClick(), without the blackout and the ad call.
void MySelectionScreenManager::NextClick() {
    ORVAApplication::LoadLevel("GamePlay");
}

void MySelectionScreenManager::BackClick() {
    showBlackOut();
    setActiveIfSet(RampSelection, false);
}

void MySelectionScreenManager::SettingsClick() {
    showBlackOut();
    setActiveIfSet(SettingPanel, true);
}

void MySelectionScreenManager::BackFromSettingsClicked() {
    showBlackOut();
    setActiveIfSet(SettingPanel, false);
}

// Button_1 and Button_2 are used as whole pages here, whatever their names suggest.
void MySelectionScreenManager::NextClicked() {
    showBlackOut();
    showRampPage(Button_1, Button_2, 2);
}

void MySelectionScreenManager::BackClicked() {
    showBlackOut();
    showRampPage(Button_1, Button_2, 1);
}

} // namespace game
