#pragma once
// The main menu: start, store, products, settings, links, the rate-us and quit dialogues, the
// service dialogues and the ad start-up. Built in sections; other screens of the menu (the
// pre-game selection, the daily reward) are added through their own section functions.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

class MainMenuButtons;
class MainMenuHandler;

namespace menu {

/// What the sections of the main menu share.
struct MainMenuParts {
    engine::Scene* scene = nullptr;
    engine::GameObject* canvas = nullptr;
    /// The object carrying the menu's behaviours.
    engine::GameObject* menu = nullptr;
    MainMenuButtons* buttons = nullptr;
    MainMenuHandler* handler = nullptr;
    /// The column of main buttons at the left; a panel beside it has the rest of the screen.
    engine::GameObject* buttonColumn = nullptr;
};

/// The 3D view behind the menu: the player's car turning on a turntable, framed right of the
/// main buttons.
void addShowroom(MainMenuParts& parts);
/// The panel beside the start button for choosing how to play before the level selection.
void addSelectionPanel(MainMenuParts& parts);
/// The daily reward's check and dialogue, on the main menu's first showing of a day.
void addDailyReward(MainMenuParts& parts);

} // namespace menu

void buildMainMenuScene(engine::Scene& scene);

} // namespace game
