/*
 * Stores and reads a theme colour as one float preference per channel, and computes its inverse.
 */
#include "UI_ColorBlock.h"

#include "game/state/PrefKeys.h"

namespace game::theme {

void SetColorWithPrefix(std::string_view prefix, const engine::Color& color) {
    // The same index picks key and component, so `kColorChannels` must follow the colour's own
    // order.
    for (int i = 0; i < 4; ++i) state::keys::ColorChannel(prefix, state::keys::kColorChannels[static_cast<std::size_t>(i)]).set(color[i]);
}

engine::Color GetColorWithPrefix(std::string_view prefix) {
    engine::Color color{0.0f};
    for (int i = 0; i < 4; ++i) color[i] = state::keys::ColorChannel(prefix, state::keys::kColorChannels[static_cast<std::size_t>(i)]).get();
    return color;
}

engine::Color Inverse(const engine::Color& color) { return {1.0f - color.r, 1.0f - color.g, 1.0f - color.b, 1.0f}; }

} // namespace game::theme
