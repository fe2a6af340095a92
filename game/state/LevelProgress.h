#pragma once
// How far the player got, read the same way on every path into a level (the level selection,
// STUNT MODES, a level started directly): "UnlockedLevelsCount" absent or 0 counts as 1 (the first
// level is always playable), "TotalLevels" absent or 0 as the gameplay settings' level count (the
// menus copy it at start; a level started without them still knows it).

namespace game::state {

/// Levels playable: level i when i is below it; at least 1.
int unlockedLevelsCount();
/// Levels in the game.
int totalLevels();

} // namespace game::state
