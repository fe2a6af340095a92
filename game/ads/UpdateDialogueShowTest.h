#pragma once
// Brings up the update dialogue when the ad start-up has scheduled it for this run.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class UpdateDialogueShowTest : public engine::Behaviour {
    SD_COMPONENT(UpdateDialogueShowTest, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::PrefabRef, UpdateDialogue);
    SD_PROPERTY(engine::Ref<engine::GameObject>, UpdateDialogueInstance);

    void update() override;
};

} // namespace game
