#pragma once
// The gameplay scene's back key: opens the leave-level dialogue, or closes it when it is open;
// while a screen of the scene that has its own way back is shown, it presses that instead.
// Entering the scene hides the banner and asks for the gameplay-start ad.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

class GamePlaySceneBackHandler : public engine::Behaviour {
    SD_COMPONENT(GamePlaySceneBackHandler, engine::Behaviour)

public:
    SD_PROPERTY(engine::PrefabRef, ExitDialogue, required);
    SD_PROPERTY(engine::Ref<engine::GameObject>, ExitDialogueInstance);
    /// While shown, the back key presses this instead of opening the exit dialogue (photo mode's
    /// BACK: the back key leaves photo mode, not the level).
    SD_PROPERTY(engine::Ref<engine::Button>, backWhileShown);

    void start() override;
    void update() override;

    SD_PROPERTY_TABLE_IN_SOURCE;
};

} // namespace game
