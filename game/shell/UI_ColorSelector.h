#pragma once
// Keeps the theme in the preference store: every frame it writes its colour block there.

#include "UI_ColorBlock.h"

#include "engine/core/Component.h"

namespace game {

class UI_ColorSelector : public engine::Behaviour {
    SD_COMPONENT(UI_ColorSelector, engine::Behaviour)

public:
    UI_ColorBlock SelectedColorBlock;

    void update() override;
    void SetColor() {}

    static void bindMethods(engine::MethodTable& t) { t.bind("SetColor", &UI_ColorSelector::SetColor); }
};

} // namespace game
