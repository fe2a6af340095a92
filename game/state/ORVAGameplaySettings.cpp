/*
 * Builds the gameplay settings from an XML resource and hands out the one instance the process
 * shares. fromResource creates the object, reads the product records and then the single fields,
 * and checks the product numbering last. The static getters and setters go through Instance, so a
 * value set at run time is what later getters return, but nothing here writes it back to the
 * resource.
 */
#include "ORVAGameplaySettings.h"

#include "SettingsAsset.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// Each field is passed to the reader by reference while it still holds the default that
// ProductInfo gives it.
ProductInfo readProduct(pugi::xml_node node) {
    state::SettingsAsset asset(node, ORVAGameplaySettings::cbSettingsAssetName);
    // This reader wraps the product's own node, so the names below are looked up within one record
    // and not in the whole document.
    ProductInfo p;
    asset.read("ProductId", p.ProductId);
    asset.read("ProductName", p.ProductName);
    asset.read("Consumeable", p.Consumeable);
    asset.read("AmmountToAddWhenPurchased", p.AmmountToAddWhenPurchased);
    asset.read("PurchaseWithCoins", p.PurchaseWithCoins);
    asset.read("PurchaseWithDiamonds", p.PurchaseWithDiamonds);
    asset.read("PriceInCoins", p.PriceInCoins);
    asset.read("PriceInDiamonds", p.PriceInDiamonds);
    return p;
}

} // namespace

ORVAGameplaySettings& ORVAGameplaySettings::Instance() {
    return state::SettingsAsset::instanceOf(instance.get());
}

std::shared_ptr<ORVAGameplaySettings> ORVAGameplaySettings::fromResource(const char* resourceName) {
    auto document = state::SettingsAsset::load(resourceName, "ORVAGameplaySettings");
    // A null result tells the caller that there is no usable document; it is not a blank settings
    // object.
    if (!document) return nullptr;
    auto settings = std::make_shared<ORVAGameplaySettings>();
    state::SettingsAsset asset(document->document_element(), resourceName);
    // Records are appended in document order, and that order gives the positions checked at the
    // end.
    for (pugi::xml_node product : asset.node().child("Products").children("ProductInfo"))
        settings->Products.push_back(readProduct(product));
    // Enum values are listed by name, so a new enumerator also needs an entry here before the
    // asset can use it.
    asset.readEnum("vSync", settings->vSync,
                   {{"DontvSync", vSyncCountType::DontvSync},
                    {"EqualOfRefreshRate", vSyncCountType::EqualOfRefreshRate},
                    {"HalfOfRefreshRate", vSyncCountType::HalfOfRefreshRate}});
    asset.read("TargetFrameRate", settings->TargetFrameRate);
    asset.read("TotalLevels", settings->TotalLevels);
    asset.readEnum("ButtonsTypeInLevelSelection", settings->ButtonsTypeInLevelSelection,
                   {{"SimpleButtons", SelectionScreenButtonsType::SimpleButtons},
                    {"ScrollableButtons", SelectionScreenButtonsType::ScrollableButtons},
                    {"ExtraOption1", SelectionScreenButtonsType::ExtraOption1},
                    {"ExtraOption2", SelectionScreenButtonsType::ExtraOption2},
                    {"ExtraOption3", SelectionScreenButtonsType::ExtraOption3},
                    {"CustomIndex", SelectionScreenButtonsType::CustomIndex}});
    asset.read("ButtonsTypeInLevelSelectionIndex", settings->ButtonsTypeInLevelSelectionIndex);
    asset.read("AlwaysShowDailyRewardOnStart", settings->AlwaysShowDailyRewardOnStart);
    asset.read("HoursToCheckBeforeNextReward", settings->HoursToCheckBeforeNextReward);
    asset.read("DailyRewards", settings->DailyRewards);
    asset.read("MAIN_MENU_NAME", settings->MAIN_MENU_NAME);

    // The store looks a record up by its ProductId as an index: say so when the asset disagrees.
    for (std::size_t i = 0; i < settings->Products.size(); ++i) {
        // A mismatch is only logged and the record keeps its id: one at position 2 with ProductId
        // 5 stays that way. The cast avoids comparing signed with unsigned.
        if (settings->Products[i].ProductId != static_cast<std::int32_t>(i)) {
            engine::Debug::logWarning("Settings asset '", resourceName, "': product '",
                                      settings->Products[i].ProductName, "' at position ", i,
                                      " has ProductId ", settings->Products[i].ProductId);
        }
    }
    return settings;
}

std::vector<ProductInfo>& ORVAGameplaySettings::getProducts() {
    // Both references matter: the counts are refreshed in the shared records themselves, and
    // callers get that same vector, so their changes reach every other user of it.
    auto& products = Instance().Products;
    for (auto& product : products)
        product.RefreshPurchasedCount();
    return products;
}

// ProductId also forms the preference key of the purchased count. A record renumbered from 3 to 1
// therefore reads "Product1" at its next refresh, while its PurchasedCount stays as it was until
// then.
void ORVAGameplaySettings::RefreshProductIds() {
    for (std::size_t i = 0; i < Products.size(); ++i)
        Products[i].ProductId = static_cast<std::int32_t>(i);
}

} // namespace game
