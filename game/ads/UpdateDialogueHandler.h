#pragma once
// The update dialogue: the document's text, a button to the store listing and a not-now button.

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class UpdateDialogueHandler : public engine::Behaviour {
    SD_COMPONENT(UpdateDialogueHandler, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<engine::Text>, UpdateText);

    void start() override;
    void Done();
    void NotNowButtonPressed();
    void UpdateButtonPress();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
