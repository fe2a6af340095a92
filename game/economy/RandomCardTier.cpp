#include "RandomCardTier.h"

#include "engine/core/Engine.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wallet.h"

namespace game {

using engine::Debug;
namespace keys = state::keys;

namespace {

enum Kind { kProduct = 0, kCoins = 1, kDiamonds = 2 };

// The list must not be empty, which the mayGive flags ensure before a call. An amount listed twice
// takes two slots in the draw.
std::int32_t drawFrom(const std::vector<std::int32_t>& list) {
    return list[static_cast<std::size_t>(engine::random().range(0, static_cast<int>(list.size())))];
}

// Null stands for an id outside the catalogue, and callers treat it like a product that cannot be
// purchased. The pointer refers into the vector itself, so it must not be kept across a resize.
ProductInfo* catalogueProduct(std::vector<ProductInfo>& products, std::int32_t id) {
    if (id < 0 || static_cast<std::size_t>(id) >= products.size()) return nullptr;
    return &products[static_cast<std::size_t>(id)];
}

} // namespace

std::string propertyText(const std::vector<RandomCardTier>& tiers) {
    std::string out = "[";
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        const RandomCardTier& t = tiers[i];
        out += (i ? "; " : "") + std::string("tier ") + std::to_string(t.TierId) + ":";
        // A flag that is off prints "no coins", while a flag that is on with an empty list prints
        // "0 coin amounts".
        out += t.GiveCoins ? " " + std::to_string(t.Coins.size()) + " coin amounts" : " no coins";
        out += t.GiveDiamonds ? ", " + std::to_string(t.Diamonds.size()) + " diamond amounts" : ", no diamonds";
        out += t.GiveProduct ? ", " + std::to_string(t.ProductIds.size()) + " products" : ", no products";
    }
    return out + "]";
}

std::string RandomCardTier::GiveRandomGift() {
    std::vector<ProductInfo>& products = ORVAGameplaySettings::getProducts();
    // A kind with nothing listed cannot be given; without this a draw could repeat for ever.
    const bool mayGiveProduct = GiveProduct && !ProductIds.empty();
    const bool mayGiveCoins = GiveCoins && !Coins.empty();
    const bool mayGiveDiamonds = GiveDiamonds && !Diamonds.empty();
    if (!mayGiveProduct && !mayGiveCoins && !mayGiveDiamonds) return "No Gift";
    std::string text;
    for (;;) {
        const int kind = engine::random().range(0, 3);
        if (kind == kProduct) {
            if (!mayGiveProduct) continue;
            ProductInfo* product = catalogueProduct(products, drawFrom(ProductIds));
            if (product && product->CanPurchase()) {
                product->UpdatePurchase();
                text = "Congratulations You Have Recieved " + product->ProductName;
                state::announceTrade(state::thingText(product->ProductName, "RECEIVED"));
                break;
            }
            if (mayGiveCoins || mayGiveDiamonds) continue;
            bool isAnyLeft = false;
            for (std::int32_t id : ProductIds) {
                const ProductInfo* candidate = catalogueProduct(products, id);
                isAnyLeft = isAnyLeft || (candidate && candidate->CanPurchase());
            }
            if (!isAnyLeft) return "No Gift Left";
        } else if (kind == kCoins) {
            if (!mayGiveCoins) continue;
            const std::int32_t coins = drawFrom(Coins);
            state::addToWallet(keys::TotalCoins, coins, state::walletwriters::kGift);
            text = "Congratulations You Have Recieved " + std::to_string(coins) + " Coins";
            state::announceTrade(state::creditText(coins, "COINS"));
            break;
        } else {
            if (!mayGiveDiamonds) continue;
            const std::int32_t diamonds = drawFrom(Diamonds);
            state::addToWallet(keys::TotalDiamonds, diamonds, state::walletwriters::kGift);
            text = "Congratulations You Have Recieved " + std::to_string(diamonds) + " Diamonds";
            state::announceTrade(state::creditText(diamonds, "DIAMONDS"));
            break;
        }
    }
    state::countTrade(&state::TradeCounts::gifts);
    Debug::log(text);
    return text;
}

} // namespace game
