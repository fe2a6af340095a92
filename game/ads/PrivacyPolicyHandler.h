#pragma once
// The privacy dialogue: the document's text, a button to the privacy page and a done button.

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class PrivacyPolicyHandler : public engine::Behaviour {
    SD_COMPONENT(PrivacyPolicyHandler, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<engine::Text>, Text);

    void start() override;
    void Done();
    void PrivacyButtonPress();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
