#include "UI_ColorApply.h"

#include "UI_ColorBlock.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

SD_PROPERTY_TABLE(UI_ColorApply)

void UI_ColorApply::bindMethods(engine::MethodTable& t) {
    t.bind("SetButtonColor", &UI_ColorApply::SetButtonColor);
    t.bind("SetImageColor", &UI_ColorApply::SetImageColor);
}

engine::Color UI_ColorApply::invertedIfAsked(const engine::Color& c) const { return Inverted ? theme::Inverse(c) : c; }

void UI_ColorApply::update() {
    MainColor = theme::GetColorWithPrefix("MainColor");
    SecondaryColor = theme::GetColorWithPrefix("SecondaryColor");
    TextColor = theme::GetColorWithPrefix("TextColor");
    SecondaryTextColor = theme::GetColorWithPrefix("SecondaryTextColor");
    // An object with both a button and an image gets only the button's tints; the label is painted
    // in either case.
    if (gameObject().getComponent<engine::Button>()) SetButtonColor();
    else if (gameObject().getComponent<engine::Image>()) SetImageColor();
    if (auto* label = gameObject().getComponent<engine::Text>())
        label->color = invertedIfAsked(Type == ContentType::Main ? TextColor : SecondaryTextColor);
}

void UI_ColorApply::SetButtonColor() {
    auto* button = gameObject().getComponent<engine::Button>();
    if (!button) return;
    // The button's tints are not inverted.
    const bool isMain = Type == ContentType::Main;
    // The pressed tint is the other colour of the pair, so that a press shows: for `Main`,
    // `MainColor` turns to `SecondaryColor`.
    button->colors.normalColor = button->colors.highlightedColor = isMain ? MainColor : SecondaryColor;
    button->colors.pressedColor = isMain ? SecondaryColor : MainColor;
}

void UI_ColorApply::SetImageColor() {
    if (auto* image = gameObject().getComponent<engine::Image>())
        image->color = invertedIfAsked(Type == ContentType::Main ? MainColor : SecondaryColor);
}

} // namespace game
