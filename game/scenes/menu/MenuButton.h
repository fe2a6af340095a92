#pragma once
// A menu button with the menus' click sound.

#include "engine/ui/UiBuilder.h"

namespace game::menu {

/// A click on every value change or press of the control.
void clickSound(engine::GameObject& control);

engine::Button& menuButton(engine::GameObject& parent, const char* name, const char* label,
                           const engine::ui::Place& place, const engine::Color& color, int fontSize = 28);

} // namespace game::menu
