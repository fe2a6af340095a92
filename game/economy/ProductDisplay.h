#pragma once
// One product the store screen shows: which catalogue product, and the icon on its cell.

#include "engine/ui/Sprite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct ProductDisplay {
    std::int32_t ProductId = 0; // index into the catalogue
    engine::SpriteRef Icon;
};

/// "[0, 1, 2]": the product ids shown, in order.
inline std::string propertyText(const std::vector<ProductDisplay>& shown) {
    std::string out = "[";
    for (std::size_t i = 0; i < shown.size(); ++i) out += (i ? ", " : "") + std::to_string(shown[i].ProductId);
    return out + "]";
}

} // namespace game
