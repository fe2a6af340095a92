#pragma once
// The gameplay scene's back key: opens the leave-level dialogue, or closes it when it is open.
// Entering the scene hides the banner and asks for the gameplay-start ad.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class GamePlaySceneBackHandler : public engine::Behaviour {
    SD_COMPONENT(GamePlaySceneBackHandler, engine::Behaviour)

public:
    SD_PROPERTY(engine::PrefabRef, ExitDialogue, required);
    SD_PROPERTY(engine::Ref<engine::GameObject>, ExitDialogueInstance);

    void start() override;
    void update() override;

    SD_PROPERTY_TABLE_IN_SOURCE;
};

} // namespace game
