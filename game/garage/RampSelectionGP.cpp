/*
 * Connects the buttons of the in-game ramp screen to the shared ramp functions. The handlers are
 * reached by name through bindMethods(), and the class keeps no record of the page or ramp chosen.
 */
#include "RampSelectionGP.h"

#include "RampPages.h"

namespace game {

void RampSelectionGP::bindMethods(engine::MethodTable& t) {
    t.bind("rampSelection", &RampSelectionGP::rampSelection);
    t.bind("BackClick", &RampSelectionGP::BackClick);
    t.bind("NextClicked", &RampSelectionGP::NextClicked);
    t.bind("BackClicked", &RampSelectionGP::BackClicked);
}

void RampSelectionGP::bindProperties(engine::PropertyTable& t) {
    t.property("RampSelection", &RampSelectionGP::RampSelection);
    t.property("Button_1", &RampSelectionGP::Button_1);
    t.property("Button_2", &RampSelectionGP::Button_2);
}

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
