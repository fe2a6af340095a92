#include "LevelSelectionButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

SD_PROPERTY_TABLE(LevelSelectionButton)

void LevelSelectionButton::bindMethods(engine::MethodTable& t) {
    t.bind("LockButton", &LevelSelectionButton::LockButton);
    t.bind("UnlockButton", &LevelSelectionButton::UnlockButton);
}

void LevelSelectionButton::setPressable(bool isPressable) {
    // Button and toggle are looked up separately, so the object may carry either, both or neither;
    // a missing one is skipped.
    if (auto* button = gameObject().getComponent<engine::Button>()) button->interactable = isPressable;
    if (auto* toggle = gameObject().getComponent<engine::Toggle>()) toggle->interactable = isPressable;
}

void LevelSelectionButton::LockButton() {
    setPressable(false);
    if (Lock) Lock->setActive(true);
}

void LevelSelectionButton::UnlockButton() {
    setPressable(true);
    if (Lock) Lock->setActive(false);
}

} // namespace game
