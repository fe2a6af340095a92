/*
 * Waits for the main-menu update flag and creates the dialogue on the first frame that finds it
 * set. Later frames get an empty reference, which must not overwrite UpdateDialogueInstance.
 */
#include "UpdateDialogueShowTest.h"

#include "AdInitializer.h"
#include "ServiceDialogue.h"

namespace game {

void UpdateDialogueShowTest::bindProperties(engine::PropertyTable& t) {
    t.property("UpdateDialogue", &UpdateDialogueShowTest::UpdateDialogue);
    t.property("UpdateDialogueInstance", &UpdateDialogueShowTest::UpdateDialogueInstance);
}

void UpdateDialogueShowTest::update() {
    if (auto dialogue =
            ServiceDialogue::consume(AdInitializer::WillShowUpdateDialogueOnMainMenu, UpdateDialogue))
        UpdateDialogueInstance = dialogue;
}

} // namespace game
