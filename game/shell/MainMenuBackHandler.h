#pragma once
// The main menu's back key: opens the quit dialogue, or closes it when it is open.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class MainMenuBackHandler : public engine::Behaviour {
    SD_COMPONENT(MainMenuBackHandler, engine::Behaviour)

public:
    SD_PROPERTY(engine::PrefabRef, ExitDialogue, required);
    SD_PROPERTY(engine::Ref<engine::GameObject>, ExitDialogueInstance);

    void update() override;
    /// Also bound to the menu's on-screen quit button.
    void GameExitButtonPressed();

    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
