#pragma once
// Paints its button, image and label in the theme's colours every frame.

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace game {

enum class ContentType { Main = 0, Secondary = 1 };

class UI_ColorApply : public engine::Behaviour {
    SD_COMPONENT(UI_ColorApply, engine::Behaviour)

public:
    SD_PROPERTY(ContentType, Type) = ContentType::Main;
    SD_PROPERTY(bool, Inverted) = false;
    SD_PROPERTY(engine::Color, MainColor){0.0f};
    SD_PROPERTY(engine::Color, SecondaryColor){0.0f};
    SD_PROPERTY(engine::Color, TextColor){0.0f};
    SD_PROPERTY(engine::Color, SecondaryTextColor){0.0f};

    void update() override;
    void SetButtonColor();
    void SetImageColor();

    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindMethods(engine::MethodTable& t);

private:
    engine::Color invertedIfAsked(const engine::Color& c) const;
};

} // namespace game
