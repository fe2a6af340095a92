#pragma once
// Helpers for scene builders: a canvas and the usual UI objects, each with its rectangle,
// graphics and label in place, ready for the builder to connect events to behaviours.
//
//     auto& hud = engine::ui::canvas(scene, "HUD");
//     auto& pause = engine::ui::button(hud, "Pause", "II", {engine::Anchor::TopRight, {-20, -20}, {64, 64}});
//     pause.onClick.connect(*controller, &GameController::Pause);

#include "Button.h"
#include "Canvas.h"
#include "CanvasGroup.h"
#include "Dropdown.h"
#include "Image.h"
#include "RectTransform.h"
#include "Slider.h"
#include "Text.h"
#include "Toggle.h"
#include "engine/core/Scene.h"

#include <string>
#include <vector>

namespace engine::ui {

/// Where an object sits in its parent: an anchor preset, the offset from it, the size.
struct Place {
    Anchor anchor = Anchor::Center;
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 size{160.0f, 40.0f};
};

inline constexpr Color kButtonColor{0.16f, 0.45f, 0.85f, 1.0f};
inline constexpr Color kPanelColor{0.05f, 0.07f, 0.10f, 0.72f};
/// The dark ink of labels on light fills (gold, orange, sand), where white would not read.
inline constexpr Color kInkColor{0.09f, 0.07f, 0.05f, 1.0f};

/// The label colour for text on an opaque fill: white where it reads at 3:1 or better, the dark
/// ink otherwise.
Color labelColorOn(const Color& fill);

GameObject& canvas(Scene& scene, std::string name, int sortingOrder = 0,
                   glm::vec2 referenceResolution = {1280.0f, 720.0f});
/// An object with a rectangle and nothing else (a container).
GameObject& rect(GameObject& parent, std::string name, const Place& place);
Image& panel(GameObject& parent, std::string name, const Place& place, const Color& color = kPanelColor);
Image& image(GameObject& parent, std::string name, const Place& place, SpriteRef sprite,
             const Color& color = colors::white);
Text& text(GameObject& parent, std::string name, std::string content, const Place& place, int fontSize = 24,
           TextAnchor alignment = TextAnchor::MiddleCenter, const Color& color = colors::white);
/// A button with an image and a label child named "Text", in the label colour for its fill.
Button& button(GameObject& parent, std::string name, std::string label, const Place& place,
               const Color& color = kButtonColor, int fontSize = 24);
Slider& slider(GameObject& parent, std::string name, const Place& place, float minValue = 0.0f,
               float maxValue = 1.0f, float value = 0.0f);
/// A toggle box with a label to its right.
Toggle& toggle(GameObject& parent, std::string name, std::string label, const Place& place, bool isOn = true,
               int fontSize = 24);
Dropdown& dropdown(GameObject& parent, std::string name, const Place& place, std::vector<std::string> options,
                   int value = 0, int fontSize = 22);

} // namespace engine::ui
