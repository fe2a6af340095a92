#pragma once
// The product store's cells: one per catalogue product, built by the store screen on start.

#include "engine/core/GameObject.h"

namespace game {

/// A product cell: name, icon, amount, owned count or bought badge, a coin and a diamond button.
engine::PrefabRef productCellPrefab();
/// Puts the store screen's behaviour on `area` (a rectangle of the product scene's canvas), set to
/// show every product of the catalogue in a row.
void addProductStoreCells(engine::GameObject& area);

} // namespace game
