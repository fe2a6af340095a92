#include "PrivacyPolicyCheck.h"

#include "AdInitializer.h"
#include "ServiceDialogue.h"

namespace game {

SD_PROPERTY_TABLE(PrivacyPolicyCheck)

void PrivacyPolicyCheck::update() {
    if (auto dialogue = ServiceDialogue::consume(AdInitializer::WillShowPrivacyDialogue, PrivacyDialogue))
        PrivacyDialogueInstance = dialogue;
}

} // namespace game
