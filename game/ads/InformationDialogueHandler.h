#pragma once
// The information dialogue: the document's heading and text, and a done button.

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class InformationDialogueHandler : public engine::Behaviour {
    SD_COMPONENT(InformationDialogueHandler, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<engine::Text>, Text);
    SD_PROPERTY(engine::Ref<engine::Text>, Heading);

    void start() override;
    void DoneInformation();

    static void bindMethods(engine::MethodTable& t) {
        t.bind("DoneInformation", &InformationDialogueHandler::DoneInformation);
    }
    SD_PROPERTY_TABLE_IN_SOURCE;
};

} // namespace game
