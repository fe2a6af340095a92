#include "InformationDialogueHandler.h"

#include "AdInitializer.h"
#include "ServiceDialogue.h"

namespace game {

SD_PROPERTY_TABLE(InformationDialogueHandler)

void InformationDialogueHandler::start() {
    if (Text) Text->text = AdInitializer::InformationDialogueText.get();
    if (Heading) Heading->text = AdInitializer::InformationDialogueHeading.get();
}

void InformationDialogueHandler::DoneInformation() {
    ServiceDialogue::close(*this);
}

} // namespace game
