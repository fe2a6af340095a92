#include "InformationDialogueCheck.h"

#include "AdInitializer.h"
#include "ServiceDialogue.h"

namespace game {

SD_PROPERTY_TABLE(InformationDialogueCheck)

void InformationDialogueCheck::update() {
    if (auto dialogue =
            ServiceDialogue::consume(AdInitializer::WillShowInformationDialogue, InformationDialogue))
        InformationDialogueInstance = dialogue;
}

} // namespace game
