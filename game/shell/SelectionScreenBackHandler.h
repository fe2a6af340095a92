#pragma once
// The level-selection screen's back key: the main menu at once, without the loading screen.
// Entering the screen shows the banner and asks for the selection-screen ad.

#include "engine/core/Component.h"

#include <string>

namespace game {

class SelectionScreenBackHandler : public engine::Behaviour {
    SD_COMPONENT(SelectionScreenBackHandler, engine::Behaviour)

public:
    std::string MainMenuSceneName = "MainMenu";

    void start() override;
    void update() override;

    static void bindProperties(engine::PropertyTable& t);
};

} // namespace game
