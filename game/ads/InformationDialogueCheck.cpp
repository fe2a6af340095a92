#include "InformationDialogueCheck.h"

#include "AdInitializer.h"
#include "ServiceDialogue.h"

namespace game {

void InformationDialogueCheck::update() {
    if (auto dialogue =
            ServiceDialogue::consume(AdInitializer::WillShowInformationDialogue, InformationDialogue))
        InformationDialogueInstance = dialogue;
}

} // namespace game
