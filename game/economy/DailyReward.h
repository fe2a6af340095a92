#pragma once
// One day of the daily-reward cycle: coins, diamonds or one catalogue product.

#include "DailyRewardUI.h"
#include "RewardType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/state/ProductInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct DailyReward {
    std::int32_t ProductIdToGive = 0; // catalogue index, for a product day
    std::int32_t CoinsToGive = 0;
    std::int32_t DiamondsToGive = 0;
    RewardType Reward = RewardType::Coins;
    engine::SpriteRef Icon;
    engine::Ref<DailyRewardUI> UI; // this day's cell while the dialogue is open

    /// Builds this day's cell from `cellTemplate` under `parent`; `info` is the product of a
    /// product day (nothing otherwise).
    void Init(const ProductInfo* info, int index, engine::GameObject* parent, const engine::PrefabRef& cellTemplate);
    /// Hands this day's reward out; returns the congratulation text.
    std::string GiveReward() const;
};

/// "[250 coins, 2 diamonds, product 0, ...]": the days of the cycle.
std::string propertyText(const std::vector<DailyReward>& days);

} // namespace game
