/*
 * Polls the information flag each frame through ServiceDialogue::consume, which clears it, so
 * later frames do nothing. An empty result leaves InformationDialogueInstance alone, and it keeps
 * the dialogue made earlier.
 */
#include "InformationDialogueCheck.h"

#include "AdInitializer.h"
#include "ServiceDialogue.h"

namespace game {

void InformationDialogueCheck::bindProperties(engine::PropertyTable& t) {
    t.property("InformationDialogue", &InformationDialogueCheck::InformationDialogue);
    t.property("InformationDialogueInstance", &InformationDialogueCheck::InformationDialogueInstance);
}

void InformationDialogueCheck::update() {
    if (auto dialogue =
            ServiceDialogue::consume(AdInitializer::WillShowInformationDialogue, InformationDialogue))
        InformationDialogueInstance = dialogue;
}

} // namespace game
