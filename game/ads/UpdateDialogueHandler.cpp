#include "UpdateDialogueHandler.h"

#include "AdInitializer.h"
#include "ServiceDialogue.h"

namespace game {

void UpdateDialogueHandler::bindMethods(engine::MethodTable& t) {
    t.bind("Done", &UpdateDialogueHandler::Done);
    t.bind("NotNowButtonPressed", &UpdateDialogueHandler::NotNowButtonPressed);
    t.bind("UpdateButtonPress", &UpdateDialogueHandler::UpdateButtonPress);
}

SD_PROPERTY_TABLE(UpdateDialogueHandler)

void UpdateDialogueHandler::start() {
    if (UpdateText) UpdateText->text = AdInitializer::UpdateDialogueText.get();
}

void UpdateDialogueHandler::Done() {
    ServiceDialogue::close(*this);
}

void UpdateDialogueHandler::NotNowButtonPressed() {
    Done();
}

void UpdateDialogueHandler::UpdateButtonPress() {
    // Uses the same action as the rate button, then closes the dialogue.
    AdInitializer::RateUsButtonPress();
    Done();
}

} // namespace game
