#pragma once
// Brings up the information dialogue when the ad start-up has scheduled it for this run.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class InformationDialogueCheck : public engine::Behaviour {
    SD_COMPONENT(InformationDialogueCheck, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::PrefabRef, InformationDialogue);
    SD_PROPERTY(engine::Ref<engine::GameObject>, InformationDialogueInstance);

    void update() override;
};

} // namespace game
