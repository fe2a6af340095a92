#pragma once
// ModalScreen: marks a UI object as a modal screen (a dialogue, a pause or result panel). While
// one is shown, the topmost one in drawing order owns the input: Tab, the arrows and Return (a
// gamepad's shoulder buttons, d-pad and A) move and press only the controls inside it, and the
// pointer presses nothing outside it. Controls behind it cannot be focused or clicked through it.

#include "engine/core/Component.h"

namespace engine {

class ModalScreen : public Component {
    SD_COMPONENT(ModalScreen, Component)
};

} // namespace engine
