#include "RampSelectionGP.h"

#include "RampPages.h"

namespace game {

void RampSelectionGP::bindMethods(engine::MethodTable& t) {
    t.bind("rampSelection", &RampSelectionGP::rampSelection);
    t.bind("BackClick", &RampSelectionGP::BackClick);
    t.bind("NextClicked", &RampSelectionGP::NextClicked);
    t.bind("BackClicked", &RampSelectionGP::BackClicked);
}

SD_PROPERTY_TABLE(RampSelectionGP)

void RampSelectionGP::rampSelection(int rampSelection) {
    chooseRampAndPlay(rampSelection);
}

// Closes the screen and leaves the stored ramp as it was.
void RampSelectionGP::BackClick() {
    if (RampSelection) RampSelection->setActive(false);
}

// Sets page 2 outright instead of toggling, so a repeated press changes nothing.
void RampSelectionGP::NextClicked() {
    showRampPage(Button_1, Button_2, 2);
}

void RampSelectionGP::BackClicked() {
    showRampPage(Button_1, Button_2, 1);
}

} // namespace game
