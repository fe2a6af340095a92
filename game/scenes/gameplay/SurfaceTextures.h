#pragma once
// Detail for the big surfaces, made in code: a pale pattern that the surface's own colour tints
// (near white, so a material keeps its colour and gains grain). Each is made once per engine.

#include "engine/render/Texture.h"

namespace game::scenes {

enum class Surface { Asphalt, Grass, Sand, Snow, Water };

/// The tiling pattern of a surface, 128 x 128, repeating seamlessly.
engine::TextureRef surfaceTexture(Surface surface);

/// Metres one repeat of the pattern covers on the ground.
inline constexpr float kSurfaceTileMetres = 4.0f;

} // namespace game::scenes
