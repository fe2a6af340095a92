#pragma once
// Small pictures of the wallet and the products, drawn in code: a coin, a diamond, a crate.

#include "engine/ui/Sprite.h"

namespace game {

engine::SpriteRef coinIcon();
engine::SpriteRef diamondIcon();
/// The crate of product `productId`, in a colour of its own.
engine::SpriteRef productIcon(int productId);

} // namespace game
