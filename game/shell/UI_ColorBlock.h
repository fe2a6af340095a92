#pragma once
// The UI colour theme: four colours kept in the preference store, four float keys each
// (MainColorR .. SecondaryTextColorA). A colour never written reads as transparent black.

#include "engine/render/Color.h"

#include <string_view>

namespace game {

struct UI_ColorBlock {
    engine::Color MainColor{0.0f};
    engine::Color SecondaryColor{0.0f};
    engine::Color TextColor{0.0f};
    engine::Color SecondaryTextColor{0.0f};
};

namespace theme {

/// Writes the colour's four components under `prefix` + "R", "G", "B", "A".
void SetColorWithPrefix(std::string_view prefix, const engine::Color& color);
engine::Color GetColorWithPrefix(std::string_view prefix);
/// (1 − red, 1 − green, 1 − blue), fully opaque.
engine::Color Inverse(const engine::Color& color);

} // namespace theme

} // namespace game
