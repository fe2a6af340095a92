/*
 * Forwards each call to the current UiSystem's immediate GUI; with no current system, a button
 * returns false and labels and boxes do nothing.
 */
#include "Gui.h"

#include "UiSystem.h"

namespace engine {

bool Gui::button(const Rect& rect, std::string_view label) {
    UiSystem* ui = UiSystem::current();
    return ui && ui->immediateGui().button(rect, label);
}

void Gui::label(const Rect& rect, std::string_view text) {
    if (UiSystem* ui = UiSystem::current()) ui->immediateGui().label(rect, text);
}

void Gui::box(const Rect& rect, std::string_view text) {
    if (UiSystem* ui = UiSystem::current()) ui->immediateGui().box(rect, text);
}

} // namespace engine
