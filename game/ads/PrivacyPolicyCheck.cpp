/*
 * Asks each frame whether the privacy dialogue is due; consume clears the flag, so one scheduling
 * gives one copy. PrivacyDialogueInstance changes only when a copy was made.
 */
#include "PrivacyPolicyCheck.h"

#include "AdInitializer.h"
#include "ServiceDialogue.h"

namespace game {

void PrivacyPolicyCheck::bindProperties(engine::PropertyTable& t) {
    t.property("PrivacyDialogue", &PrivacyPolicyCheck::PrivacyDialogue);
    t.property("PrivacyDialogueInstance", &PrivacyPolicyCheck::PrivacyDialogueInstance);
}

void PrivacyPolicyCheck::update() {
    if (auto dialogue = ServiceDialogue::consume(AdInitializer::WillShowPrivacyDialogue, PrivacyDialogue))
        PrivacyDialogueInstance = dialogue;
}

} // namespace game
