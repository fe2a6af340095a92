/*
 * Fills the dialogue once, at start, from the texts AdInitializer holds, so later changes to them
 * don't reach an open dialogue. A label that isn't set is skipped; DoneInformation closes through
 * ServiceDialogue.
 */
#include "InformationDialogueHandler.h"

#include "AdInitializer.h"
#include "ServiceDialogue.h"

namespace game {

void InformationDialogueHandler::bindProperties(engine::PropertyTable& t) {
    t.property("Text", &InformationDialogueHandler::Text);
    t.property("Heading", &InformationDialogueHandler::Heading);
}

void InformationDialogueHandler::start() {
    if (Text) Text->text = AdInitializer::InformationDialogueText.get();
    if (Heading) Heading->text = AdInitializer::InformationDialogueHeading.get();
}

void InformationDialogueHandler::DoneInformation() {
    ServiceDialogue::close(*this);
}

} // namespace game
