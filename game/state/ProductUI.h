#pragma once
// The on-screen cell of one product: the labels, images and buttons its catalogue record redraws
// (ProductInfo::RefreshUI). The cell itself does nothing; the store screen binds its buttons.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class ProductUI : public engine::Behaviour {
    SD_COMPONENT(ProductUI, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<engine::Text>, PriceInCoins);
    SD_PROPERTY(engine::Ref<engine::Text>, PriceInDiamonds);
    SD_PROPERTY(engine::Ref<engine::Text>, Name, required);
    SD_PROPERTY(engine::Ref<engine::Text>, ConsumablePurchasedCount);
    SD_PROPERTY(engine::Ref<engine::Text>, Ammount);
    SD_PROPERTY(engine::Ref<engine::Text>, DebugStat);
    SD_PROPERTY(engine::Ref<engine::GameObject>, NonConsumableLockedImage);
    SD_PROPERTY(engine::Ref<engine::Image>, Icon);
    SD_PROPERTY(engine::Ref<engine::GameObject>, NonConsumablePurchasedImage);
    SD_PROPERTY(engine::Ref<engine::Button>, CoinPurchaseButton);
    SD_PROPERTY(engine::Ref<engine::Button>, DiamondPurchaseButton);

    // Calling either handler buys nothing: coins, diamonds and counts change in ProductInfo's
    // TryPurchase methods.
    void PurchasedWithCoins() {}
    void PurchasedWithDiamonds() {}

    static void bindMethods(engine::MethodTable& t) {
        t.bind("PurchasedWithCoins", &ProductUI::PurchasedWithCoins);
        t.bind("PurchasedWithDiamonds", &ProductUI::PurchasedWithDiamonds);
    }
};

} // namespace game
