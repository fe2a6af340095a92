/*
 * Declares the painting component, whose `Type` picks the main or secondary colours.
 */
#pragma once
// Paints its button, image and label in the theme's colours every frame.

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace game {

enum class ContentType { Main = 0, Secondary = 1 };

class UI_ColorApply : public engine::Behaviour {
    SD_COMPONENT(UI_ColorApply, engine::Behaviour)

public:
    ContentType Type = ContentType::Main;
    // Applies to the image and the label; the button's tints ignore it.
    bool Inverted = false;
    // The four colours are overwritten from the preference store at each update, so other values
    // set here do not last.
    engine::Color MainColor{0.0f};
    engine::Color SecondaryColor{0.0f};
    engine::Color TextColor{0.0f};
    engine::Color SecondaryTextColor{0.0f};

    void update() override;
    void SetButtonColor();
    void SetImageColor();

    static void bindProperties(engine::PropertyTable& t);
    static void bindMethods(engine::MethodTable& t);

private:
    engine::Color invertedIfAsked(const engine::Color& c) const;
};

} // namespace game
