#pragma once
// The daily reward of the main menu: the check, and the dialogue with one cell per day.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

/// A day's cell: heading, icon, name, amount and the claimed mark.
engine::PrefabRef dailyRewardCellPrefab();
/// The dialogue: the row of days, the glow, the claim button or the countdown, the close button.
engine::PrefabRef dailyRewardDialoguePrefab();
/// The check that opens the dialogue once per process when a reward is due, and a button on
/// `buttonParent` (when given) that opens it at any time: today's reward or the countdown.
engine::GameObject& addDailyRewards(engine::Scene& scene, engine::GameObject* buttonParent = nullptr);

} // namespace game
