#pragma once
// Adding to a saved count (coins, diamonds, a product's purchased count) without running past
// what a 32-bit key can hold, and the writes of the wallet: each writer of "TotalCoins" and
// "TotalDiamonds" names itself, so the audit can tell a write of the game's rules from a stray one.

#include "PrefKey.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace game::state {

inline std::int32_t addClamped(std::int32_t value, std::int32_t add) {
    const std::int64_t sum = static_cast<std::int64_t>(value) + add;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

/// The writers of the wallet: the run's award, a prop hit on the track, a purchase, a reward
/// (the daily reward, a bought pack) and a gift (the card).
namespace walletwriters {
inline constexpr std::string_view kAward = "award";
inline constexpr std::string_view kPropHit = "prop hit";
inline constexpr std::string_view kPurchase = "purchase";
inline constexpr std::string_view kReward = "reward";
inline constexpr std::string_view kGift = "gift";
} // namespace walletwriters

struct WalletWrite {
    std::string key;
    std::string_view writer;
    std::int32_t before = 0;
    std::int32_t after = 0;
};

/// How many purchases, claimed rewards and gifts the engine has seen, of coins, diamonds or
/// products alike: what the interface's sounds for them listen to.
struct TradeCounts {
    std::uint64_t purchases = 0;
    std::uint64_t rewards = 0;
    std::uint64_t gifts = 0;
};

/// Counts one trade of the kind `which` names (&TradeCounts::gifts, ...) in the current engine.
inline void countTrade(std::uint64_t TradeCounts::*which) {
    if (engine::Engine* e = engine::Engine::currentOrNull()) ++(e->local<TradeCounts>().*which);
}

/// What the player is shown when a trade is made ("+500 COINS", "CAR BOUGHT"): the interface's
/// answer listens here (the trade toast); with nothing listening, a trade is shown nowhere.
struct TradeNotice {
    std::function<void(const std::string&)> show;
};

/// Shows `text` for a trade just made, in the current engine.
inline void announceTrade(const std::string& text) {
    if (engine::Engine* e = engine::Engine::currentOrNull())
        if (const auto& notice = e->local<TradeNotice>(); notice.show) notice.show(text);
}

/// A credit as the player is told it: "+20,000 COINS", "+5 DIAMONDS".
inline std::string creditText(std::int32_t amount, std::string_view currency) {
    const std::int64_t magnitude = amount < 0 ? -std::int64_t{amount} : std::int64_t{amount};
    std::string digits = std::to_string(magnitude);
    for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, ",");
    return std::string(amount < 0 ? "-" : "+") + digits + " " + std::string(currency);
}

/// A thing got as the player is told it: "TURBO UPGRADE BOUGHT".
inline std::string thingText(std::string_view name, std::string_view what) {
    std::string text(name);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text + " " + std::string(what);
}

/// The engine's wallet writes since the audit last read them; kept only while an audit reads them.
struct WalletLedger {
    bool isRead = false;
    std::vector<WalletWrite> writes;
};

template <class Name>
void setWallet(const BasicIntKey<Name>& wallet, std::int32_t value, std::string_view writer) {
    if (engine::Engine* e = engine::Engine::currentOrNull()) {
        if (auto& ledger = e->local<WalletLedger>(); ledger.isRead)
            ledger.writes.push_back({std::string(wallet.name), writer, wallet.get(), value});
        // Every purchase is paid from the wallet; rewards and gifts may be products instead, so
        // their givers count them.
        if (writer == walletwriters::kPurchase) ++e->local<TradeCounts>().purchases;
    }
    wallet.set(value);
}

template <class Name>
void addToWallet(const BasicIntKey<Name>& wallet, std::int32_t amount, std::string_view writer) {
    setWallet(wallet, addClamped(wallet.get(), amount), writer);
}

} // namespace game::state
