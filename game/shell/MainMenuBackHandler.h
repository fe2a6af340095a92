#pragma once
// The main menu's back key: opens the quit dialogue, or closes it when it is open.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class MainMenuBackHandler : public engine::Behaviour {
    SD_COMPONENT(MainMenuBackHandler, engine::Behaviour)

public:
    engine::PrefabRef ExitDialogue;
    engine::Ref<engine::GameObject> ExitDialogueInstance;

    void update() override;
    /// Also bound to the menu's on-screen quit button.
    void GameExitButtonPressed();

    static void bindProperties(engine::PropertyTable& t);
    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
