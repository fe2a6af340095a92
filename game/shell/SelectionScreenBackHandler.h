#pragma once
// The level-selection screen's back key: the main menu at once, without the loading screen.
// Entering the screen shows the banner and asks for the selection-screen ad.

#include "engine/core/Component.h"

#include <string>

namespace game {

class SelectionScreenBackHandler : public engine::Behaviour {
    SD_COMPONENT(SelectionScreenBackHandler, engine::Behaviour)

public:
    SD_PROPERTY(std::string, MainMenuSceneName) = "MainMenu";

    void start() override;
    void update() override;

    SD_PROPERTY_TABLE_IN_SOURCE;
};

} // namespace game
