#include "PrivacyPolicyCheck.h"

#include "AdInitializer.h"
#include "ServiceDialogue.h"

namespace game {

void PrivacyPolicyCheck::update() {
    if (auto dialogue = ServiceDialogue::consume(AdInitializer::WillShowPrivacyDialogue, PrivacyDialogue))
        PrivacyDialogueInstance = dialogue;
}

} // namespace game
