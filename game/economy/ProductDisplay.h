#pragma once
// One product the store screen shows: which catalogue product, and the icon on its cell.

#include "engine/ui/Sprite.h"

#include <cstdint>

namespace game {

struct ProductDisplay {
    std::int32_t ProductId = 0; // index into the catalogue
    engine::SpriteRef Icon;
};

} // namespace game
