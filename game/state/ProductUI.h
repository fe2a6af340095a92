/*
 * Gathers the widgets of one product cell into a component that ProductInfo reaches through its
 * Product reference. The class holds references only and no product data: prices, counts and
 * purchase rules stay in ProductInfo. Two static functions register the references and the two
 * handlers with the engine's tables under text names.
 */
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
    engine::Ref<engine::Text> PriceInCoins;
    engine::Ref<engine::Text> PriceInDiamonds;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> ConsumablePurchasedCount;
    engine::Ref<engine::Text> Ammount;
    engine::Ref<engine::Text> DebugStat;
    engine::Ref<engine::GameObject> NonConsumableLockedImage;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::GameObject> NonConsumablePurchasedImage;
    engine::Ref<engine::Button> CoinPurchaseButton;
    engine::Ref<engine::Button> DiamondPurchaseButton;

    // Calling either handler buys nothing: coins, diamonds and counts change in ProductInfo's
    // TryPurchase methods.
    void PurchasedWithCoins() {}
    void PurchasedWithDiamonds() {}

    static void bindProperties(engine::PropertyTable& t) {
        // Each key is separate text, so renaming a member does not rename its key; the two have to
        // be changed knowingly.
        t.property("PriceInCoins", &ProductUI::PriceInCoins);
        t.property("PriceInDiamonds", &ProductUI::PriceInDiamonds);
        // Name alone is marked required; the other ten references are registered without that
        // mark.
        t.property("Name", &ProductUI::Name).required();
        t.property("ConsumablePurchasedCount", &ProductUI::ConsumablePurchasedCount);
        t.property("Ammount", &ProductUI::Ammount);
        t.property("DebugStat", &ProductUI::DebugStat);
        t.property("NonConsumableLockedImage", &ProductUI::NonConsumableLockedImage);
        t.property("Icon", &ProductUI::Icon);
        t.property("NonConsumablePurchasedImage", &ProductUI::NonConsumablePurchasedImage);
        t.property("CoinPurchaseButton", &ProductUI::CoinPurchaseButton);
        t.property("DiamondPurchaseButton", &ProductUI::DiamondPurchaseButton);
    }
    static void bindMethods(engine::MethodTable& t) {
        t.bind("PurchasedWithCoins", &ProductUI::PurchasedWithCoins);
        t.bind("PurchasedWithDiamonds", &ProductUI::PurchasedWithDiamonds);
    }
};

} // namespace game
