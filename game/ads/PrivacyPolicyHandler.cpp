#include "PrivacyPolicyHandler.h"

#include "AdInitializer.h"
#include "ServiceDialogue.h"

namespace game {

void PrivacyPolicyHandler::bindMethods(engine::MethodTable& t) {
    t.bind("Done", &PrivacyPolicyHandler::Done);
    t.bind("PrivacyButtonPress", &PrivacyPolicyHandler::PrivacyButtonPress);
}

SD_PROPERTY_TABLE(PrivacyPolicyHandler)

void PrivacyPolicyHandler::start() {
    if (Text) Text->text = AdInitializer::PrivacyDialogueText.get();
}

void PrivacyPolicyHandler::Done() {
    ServiceDialogue::close(*this);
}

void PrivacyPolicyHandler::PrivacyButtonPress() {
    // The page is requested first; Done then closes the dialogue and resets the time scale, as the
    // plain done button does.
    AdInitializer::PrivacyPolicyButtonPress();
    Done();
}

} // namespace game
