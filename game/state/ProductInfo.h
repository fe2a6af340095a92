#pragma once
// One product of the store's catalogue. The records are owned by the gameplay settings and
// shared: every screen that asks for the products gets these very objects.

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
};

} // namespace game
