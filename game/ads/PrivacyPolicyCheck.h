#pragma once
// Brings up the privacy dialogue when the ad start-up has scheduled it for this run.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class PrivacyPolicyCheck : public engine::Behaviour {
    SD_COMPONENT(PrivacyPolicyCheck, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t);

    engine::PrefabRef PrivacyDialogue;
    engine::Ref<engine::GameObject> PrivacyDialogueInstance;

    void update() override;
};

} // namespace game
