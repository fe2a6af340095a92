#pragma once
// The product screen: the catalogue's products as cells in "ProductCells", and the way back to
// the screen stored by its opener.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

void buildProductPurchaseScene(engine::Scene& scene);

namespace menu {

/// Fills the product screen's cell container with one cell per catalogue product.
void addProductCells(engine::GameObject& cells);

} // namespace menu

} // namespace game
