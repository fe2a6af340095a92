#include "Gui.h"

#include "UiSystem.h"

namespace engine {

namespace {

// The immediate-mode calls come from the onGUI pass of the engine that runs it.
ImmediateGui* immediateGui() {
    Engine* engine = Engine::currentOrNull();
    UiSystem* ui = engine ? engine->module<UiSystem>() : nullptr;
    return ui ? &ui->immediateGui() : nullptr;
}

} // namespace

bool Gui::button(const Rect& rect, std::string_view label) {
    ImmediateGui* gui = immediateGui();
    return gui && gui->button(rect, label);
}

void Gui::label(const Rect& rect, std::string_view text) {
    if (ImmediateGui* gui = immediateGui()) gui->label(rect, text);
}

void Gui::box(const Rect& rect, std::string_view text) {
    if (ImmediateGui* gui = immediateGui()) gui->box(rect, text);
}

} // namespace engine
