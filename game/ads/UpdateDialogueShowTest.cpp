#include "UpdateDialogueShowTest.h"

#include "AdInitializer.h"
#include "ServiceDialogue.h"

namespace game {

SD_PROPERTY_TABLE(UpdateDialogueShowTest)

void UpdateDialogueShowTest::update() {
    if (auto dialogue =
            ServiceDialogue::consume(AdInitializer::WillShowUpdateDialogueOnMainMenu, UpdateDialogue))
        UpdateDialogueInstance = dialogue;
}

} // namespace game
