#pragma once
// The main menu's game-start ad: asked for once the ad layer has started, retried every second
// until then.

#include "engine/core/Component.h"

namespace game {

class MainMenuHandler : public engine::Behaviour {
    SD_COMPONENT(MainMenuHandler, engine::Behaviour)

public:
    void start() override;
    void TestIconAdShow();
    void LoadAdsTestSceneWithLoadingScreen();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
