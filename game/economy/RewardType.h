#pragma once

#include <cstdint>

namespace game {

/// What a day of the daily rewards gives.
enum class RewardType : std::int32_t {
    Product = 0,
    Coins = 1,
    Diamonds = 2,
};

} // namespace game
