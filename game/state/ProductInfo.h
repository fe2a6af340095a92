#pragma once
// One product of the store's catalogue. The records are owned by the gameplay settings and
// shared: every screen that asks for the products gets these very objects.
//
// A product is paid in coins or diamonds; a consumable one can be bought again and again (each
// purchase adds to its count), a non-consumable one once. Daily rewards and card gifts credit
// products through UpdatePurchase without paying.

#include "engine/core/Object.h"

#include <cstdint>
#include <string>

namespace game {

class ProductUI; // the on-screen product cell of the product store

struct ProductInfo {
    std::int32_t ProductId = 0; // index in the catalogue; forms the preference key
    std::string ProductName;
    bool Consumeable = false; // true: can be bought again and again
    std::int32_t AmmountToAddWhenPurchased = 1;
    std::int32_t PurchasedCount = 0; // mirror of the preference value; not authored
    bool PurchaseWithCoins = false;
    bool PurchaseWithDiamonds = false;
    std::int32_t PriceInCoins = 0;
    std::int32_t PriceInDiamonds = 0;
    engine::Ref<ProductUI> Product; // bound at run time by the product store

    /// PurchasedCount = the product's saved count, 0 when absent.
    void RefreshPurchasedCount();
    /// RefreshPurchasedCount, then RefreshUI.
    void Init();

    /// Buys one unit with coins: the wallet and the product's count are saved together, and the
    /// rating scheduler hears "AnyCoinPurchase". False (nothing changed) when it is not sold for
    /// coins, the coins do not cover it, or it is a non-consumable already bought.
    bool TryPurchaseWithCoins();
    /// The same with diamonds; no rating event.
    bool TryPurchaseWithDiamonds();
    /// False only for a non-consumable product already bought.
    bool CanPurchase() const;
    /// Credits one purchase or gift: the count grows by AmmountToAddWhenPurchased and is saved.
    void UpdatePurchase();
    /// Redraws the bound cell; nothing when none is bound.
    void RefreshUI();
};

} // namespace game
