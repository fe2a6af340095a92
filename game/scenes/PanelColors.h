#pragma once
// The colours the game's panels share: a choice that is good to take, a neutral one, and gold
// for prices, rewards and the coin counter.

#include "engine/ui/UiBuilder.h"

namespace game {

inline constexpr engine::Color kPanelGood{0.15f, 0.65f, 0.28f, 1.0f};
inline constexpr engine::Color kPanelNeutral{0.25f, 0.30f, 0.40f, 1.0f};
inline constexpr engine::Color kPanelGold{1.0f, 0.84f, 0.15f, 1.0f};
/// The HUD's boxes over the 3D world (wallet, distance, damage, the steering buttons).
inline constexpr engine::Color kHudPanel{0.04f, 0.06f, 0.10f, 0.62f};

} // namespace game
