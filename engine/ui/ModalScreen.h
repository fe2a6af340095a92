#pragma once
// ModalScreen: marks a UI object as a modal screen (a dialogue, a pause or result panel). While
// one is shown, the topmost one in drawing order owns the input: Tab, the arrows and Return (a
// gamepad's shoulder buttons, d-pad and A) move and press only the controls inside it, and the
// pointer presses nothing outside it. Controls behind it cannot be focused or clicked through it.
//
// A dialogue names its primary button (OK, CLAIM, LET'S GO): while the dialogue is on top and
// nothing else has the focus, that button has it, so Return presses it without a Tab first.
//
// A dialogue that the back key closes names the button it presses (its close, "no" or "not
// now"): while it is the topmost modal screen the back key is its own and reaches nothing behind.

#include "Button.h"
#include "engine/core/Component.h"

namespace engine {

class ModalScreen : public Component {
    SD_COMPONENT(ModalScreen, Component)

public:
    /// What the back key presses while this screen is on top; none leaves the back key to the
    /// scene (a pause screen, whose back key opens the leave dialogue over it).
    SD_PROPERTY(Ref<Button>, backButton);
    /// What has the focus while this screen is on top and nothing else has it; none leaves the
    /// first Return to focus the screen's first control.
    SD_PROPERTY(Ref<Button>, defaultButton);
    /// With no `backButton`: true keeps the back key from the scene while this screen is on top,
    /// so it presses nothing at all (a short cover over a screen change).
    SD_PROPERTY(bool, holdsBackKey) = false;

};

} // namespace engine
