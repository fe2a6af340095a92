#include "SelectionSceneButtons.h"

#include "LevelSelectionButton.h"
#include "ORVAApplication.h"

#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace game {

using engine::Debug;

SD_PROPERTY_TABLE(SelectionSceneButtons)

void SelectionSceneButtons::bindMethods(engine::MethodTable& t) {
    t.bind("LevelDidSelected", &SelectionSceneButtons::LevelDidSelected);
    t.bind("NextButtonPressed", &SelectionSceneButtons::NextButtonPressed);
    t.bind("BackButtonPress", &SelectionSceneButtons::BackButtonPress);
    t.bind("StoreButtonPressed", &SelectionSceneButtons::StoreButtonPressed);
    t.bind("ProductsPurchaseButtonPressed", &SelectionSceneButtons::ProductsPurchaseButtonPressed);
}

void SelectionSceneButtons::start() {
    SelectedLevelButtonStyle = ORVAGameplaySettings::getButtonsTypeInLevelSelectionIndex();
    // True for an empty list as well as for one with only empty slots. Past the return below at
    // least one style exists, which the fallback search relies on.
    NotUsed = std::none_of(LevelButtonStyleParents.begin(), LevelButtonStyleParents.end(),
                           [](const auto& parent) { return static_cast<bool>(parent); });
    if (NotUsed) return;
    for (auto& parent : LevelButtonStyleParents)
        if (parent) parent->setActive(false);

    // A style the scene does not have falls back to the first one it has, so the player still
    // gets buttons.
    const auto styles = static_cast<std::int32_t>(LevelButtonStyleParents.size());
    if (SelectedLevelButtonStyle < 0 || SelectedLevelButtonStyle >= styles ||
        !LevelButtonStyleParents[static_cast<std::size_t>(SelectedLevelButtonStyle)]) {
        Debug::logWarning("Level button style ", SelectedLevelButtonStyle, " is not in this scene; the first one is used");
        // With slots {empty, A, B} and a configured style of 5, the search gives 1, so A is shown.
        SelectedLevelButtonStyle = static_cast<std::int32_t>(
            std::find_if(LevelButtonStyleParents.begin(), LevelButtonStyleParents.end(),
                         [](const auto& parent) { return static_cast<bool>(parent); }) -
            LevelButtonStyleParents.begin());
    }
    LevelButtonsParent = LevelButtonStyleParents[static_cast<std::size_t>(SelectedLevelButtonStyle)];
    LevelButtonsParent->setActive(true);

    TotalLevels = state::keys::TotalLevels.get();
    Debug::log("Getting Total Levels ", TotalLevels);
    UnlockedLevelsCount = state::keys::UnlockedLevelsCount.get();
    // A count of zero would lock all the buttons, so the first level is opened and the preference
    // is brought in line.
    if (UnlockedLevelsCount == 0) {
        UnlockedLevelsCount = 1;
        state::keys::UnlockedLevelsCount.set(1);
    }

    const auto& children = LevelButtonsParent->children();
    if (static_cast<std::int32_t>(children.size()) != TotalLevels)
        Debug::logWarning("The level buttons (", children.size(), ") and the levels (", TotalLevels,
                          ") differ; only the buttons there are set");
    // Sized by the level count, with a negative one taken as zero. For 10 levels and 8 children,
    // entries 8 and 9 stay empty and are skipped below; with 12 children the last two are left as
    // they are.
    LevelButtons.assign(static_cast<std::size_t>(std::max(TotalLevels, 0)), {});
    for (std::size_t i = 0; i < LevelButtons.size() && i < children.size(); ++i) LevelButtons[i] = children[i];
    for (std::int32_t i = 0; i < TotalLevels; ++i) {
        auto& button = LevelButtons[static_cast<std::size_t>(i)];
        auto* level = button ? button->getComponent<LevelSelectionButton>() : nullptr;
        if (!level) continue;
        // A count of 3 unlocks indices 0, 1 and 2 and locks the rest.
        if (i < UnlockedLevelsCount) level->UnlockButton();
        else level->LockButton();
    }
}

void SelectionSceneButtons::LevelDidSelected(int n) { sLevelNo = n; }

void SelectionSceneButtons::NextButtonPressed() {
    // If no level was selected, `sLevelNo` still holds the value the scene gave it, or its default
    // of 0.
    state::keys::SelectedLevel.set(sLevelNo);
    ORVAApplication::LoadLevel("Gameplay");
}

void SelectionSceneButtons::BackButtonPress() { ORVAApplication::LoadLevel("MainMenu"); }

void SelectionSceneButtons::StoreButtonPressed() {
    state::keys::StoreBackScene.set("LevelSelection");
    ORVAApplication::LoadLevel("Store");
}

void SelectionSceneButtons::ProductsPurchaseButtonPressed() {
    // The product screen returns to the main menu, even when opened from here.
    state::keys::ProductBackScene.set("MainMenu");
    ORVAApplication::LoadLevel("ProductPurchase");
}

} // namespace game
