#pragma once
// Adding to a saved count (coins, diamonds, a product's purchased count) without running past
// what a 32-bit key can hold.

#include "PrefKey.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game::state {

inline std::int32_t addClamped(std::int32_t value, std::int32_t add) {
    const std::int64_t sum = static_cast<std::int64_t>(value) + add;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

template <class Name>
void addToWallet(const BasicIntKey<Name>& wallet, std::int32_t amount) {
    wallet.set(addClamped(wallet.get(), amount));
}

} // namespace game::state
