#pragma once
// Brings up the privacy dialogue when the ad start-up has scheduled it for this run.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class PrivacyPolicyCheck : public engine::Behaviour {
    SD_COMPONENT(PrivacyPolicyCheck, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::PrefabRef, PrivacyDialogue);
    SD_PROPERTY(engine::Ref<engine::GameObject>, PrivacyDialogueInstance);

    void update() override;
};

} // namespace game
