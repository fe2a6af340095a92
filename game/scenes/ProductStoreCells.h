#pragma once
// The product store's cells: one per catalogue product, built by the store screen on start.

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"

namespace game {

/// A product cell: name, icon, amount, owned count or bought badge, a coin and a diamond button.
engine::PrefabRef productCellPrefab();
/// Puts the store screen's behaviour on `area` (a rectangle of the product scene's canvas), set to
/// show every product of the catalogue in a row.
void addProductStoreCells(engine::GameObject& area);
/// The player's coins and diamonds, each after its picture, kept up to date whoever spends or
/// pays: a 420 x 44 rectangle placed at `place` under `parent`.
engine::GameObject& addWalletDisplay(engine::GameObject& parent, const engine::ui::Place& place);

} // namespace game
