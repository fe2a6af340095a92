#pragma once
// One tier of the card gifts: the coin and diamond amounts and the products it may give.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct RandomCardTier {
    std::vector<std::int32_t> ProductIds; // catalogue indices
    std::vector<std::int32_t> Diamonds;
    std::vector<std::int32_t> Coins;
    std::int32_t TierId = 0; // a label only
    bool GiveProduct = true;
    bool GiveCoins = true;
    bool GiveDiamonds = true;

    /// Draws one gift and hands it out; returns the result text ("No Gift" when the tier gives
    /// nothing, "No Gift Left" when it gives only products and the player owns them all).
    std::string GiveRandomGift();
    void Init() {}
};

/// "[tier 0: 3 coin amounts, 2 diamond amounts, 2 products; ...]".
std::string propertyText(const std::vector<RandomCardTier>& tiers);

} // namespace game
