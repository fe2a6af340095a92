#pragma once
// The ad test scene's way back to the main menu.

#include "engine/core/Component.h"

namespace game {

class AdsTestSceneHandler : public engine::Behaviour {
    SD_COMPONENT(AdsTestSceneHandler, engine::Behaviour)

public:
    static constexpr const char* kMainMenuScene = "MainMenu";

    void BackButtonPressed();

    static void bindMethods(engine::MethodTable& t) {
        t.bind("BackButtonPressed", &AdsTestSceneHandler::BackButtonPressed);
    }
};

} // namespace game
