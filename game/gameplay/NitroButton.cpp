#include "NitroButton.h"

#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace game {

void NitroButton::bindProperties(engine::PropertyTable& t) {
    t.pollsControl();
}

void NitroButton::hold(bool isHeld) {
    if (isHeld == m_isHeld) return;
    m_isHeld = isHeld;
    // The key reaches the game with the next frame's input, as a key pressed on a keyboard does.
    if (isHeld)
        engine::input().pressKey(engine::KeyCode::Q);
    else
        engine::input().releaseKey(engine::KeyCode::Q);
}

void NitroButton::update() {
    auto* ui = gameObject().engine().module<engine::UiSystem>();
    auto* selectable = getComponent<engine::Selectable>();
    hold(ui && selectable && ui->isHeld(*selectable)); // the pointer, or a finger while another holds GAS
}

void NitroButton::onDisable() {
    // A button hidden under a finger (the run ends, a screen opens) lets go of the boost.
    hold(false);
}

} // namespace game
