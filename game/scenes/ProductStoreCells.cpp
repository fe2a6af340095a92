#include "ProductStoreCells.h"

#include "engine/core/Engine.h"

#include "EconomyIcons.h"

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/UiBuilder.h"
#include "game/economy/ProductsPurchaseHandler.h"
#include "game/garage/CoinsDiamondsDisplayCount.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/ProductUI.h"
#include "game/scenes/PanelColors.h"

namespace game {

namespace {

namespace ui = engine::ui;
using engine::Anchor;
using engine::TextAnchor;

constexpr glm::vec2 kProductCellSize{172.0f, 356.0f}; // tall enough for the state line over both price buttons
constexpr float kProductCellSpacing = 12.0f;
constexpr engine::Color kProductCell{0.18f, 0.23f, 0.34f, 1.0f}; // a cell in a row, as the daily rewards'
constexpr engine::Color kCoinButton{0.78f, 0.55f, 0.08f, 1.0f};
constexpr engine::Color kDiamondButton{0.12f, 0.5f, 0.8f, 1.0f};

// A buy button whose label is the price, with the currency's picture before it.
engine::Button& priceButton(engine::GameObject& cell, const char* name, float y, const engine::Color& color,
                            engine::SpriteRef currency, engine::Ref<engine::Text>& priceLabel) {
    // The "0" is a placeholder. The button's own label becomes the price text and is handed back
    // through priceLabel, so one call fills two fields of the cell: the button and its price.
    auto& button = ui::button(cell, name, "0", {Anchor::Bottom, {0, y}, {148, 46}}, color, 24);
    // The picture takes no pointer hits, so a tap on it still reaches the button underneath.
    ui::image(button.gameObject(), "Currency", {Anchor::Left, {24, 0}, {30, 30}}, std::move(currency)).raycastTarget =
        false;
    // Relies on ui::button naming its label child "Text"; the result is used without a null check,
    // so the two names must stay in step.
    priceLabel = button.gameObject().findChild("Text")->getComponent<engine::Text>();
    priceLabel->getComponent<engine::RectTransform>()->anchoredPosition.x = 20.0f; // clear of the picture
    return button;
}

} // namespace

engine::PrefabRef productCellPrefab() {
    return engine::Engine::current().cached([] {
        return engine::makePrefab("ProductCell", [](engine::GameObject& root) {
            root.addComponent<engine::RectTransform>().place(Anchor::Left, {0, 0}, kProductCellSize);
            root.addComponent<engine::Image>().color = kProductCell;
            auto& cell = root.addComponent<ProductUI>();
            cell.Name = &ui::text(root, "Name", "", {Anchor::Top, {0, -26}, {160, 44}}, 21);
            cell.Name->fontStyle = engine::Text::FontStyle::Bold;
            cell.Icon = &ui::image(root, "Icon", {Anchor::Top, {0, -100}, {84, 84}}, nullptr);
            cell.Ammount = &ui::text(root, "Ammount", "", {Anchor::Top, {52, -136}, {60, 30}}, 22,
                                     TextAnchor::MiddleRight, kPanelGold);
            // The owned count, with its caption inside so both hide together.
            auto& count = ui::text(root, "PurchasedCount", "0", {Anchor::Top, {50, -166}, {60, 28}}, 22,
                                   TextAnchor::MiddleLeft, kPanelGold);
            ui::text(count.gameObject(), "Caption", "OWNED", {Anchor::Center, {-90, 0}, {110, 28}}, 18,
                     TextAnchor::MiddleRight);
            cell.ConsumablePurchasedCount = &count;
            auto& locked = ui::text(root, "Locked", "NOT OWNED", {Anchor::Top, {0, -166}, {160, 28}}, 18,
                                    TextAnchor::MiddleCenter, {0.75f, 0.80f, 0.90f, 1.0f});
            cell.NonConsumableLockedImage = &locked.gameObject();
            auto& bought = ui::panel(root, "Purchased", {Anchor::Bottom, {0, 40}, {148, 56}},
                                     {0.15f, 0.65f, 0.28f, 1.0f});
            ui::text(bought.gameObject(), "Text", "BOUGHT", {Anchor::Center, {0, 0}, {140, 40}}, 24)
                .fontStyle = engine::Text::FontStyle::Bold;
            cell.NonConsumablePurchasedImage = &bought.gameObject();
            bought.gameObject().setActive(false);
            cell.DebugStat = &ui::text(root, "State", "", {Anchor::Top, {0, -206}, {164, 34}}, 12,
                                       TextAnchor::MiddleCenter, {0.75f, 0.80f, 0.90f, 1.0f});
            cell.CoinPurchaseButton =
                &priceButton(root, "CoinPurchaseButton", 66, kCoinButton, coinIcon(), cell.PriceInCoins);
            cell.DiamondPurchaseButton = &priceButton(root, "DiamondPurchaseButton", 14, kDiamondButton,
                                                      diamondIcon(), cell.PriceInDiamonds);
        });
    });
}

engine::GameObject& addWalletDisplay(engine::GameObject& parent, const ui::Place& place) {
    auto& wallet = ui::rect(parent, "Wallet", place);
    auto& walletDisplay = wallet.addComponent<CoinsDiamondsDisplayCount>();
    ui::image(wallet, "CoinIcon", {Anchor::Center, {-170, 0}, {36, 36}}, coinIcon());
    walletDisplay.CoinsCountDisplay =
        &ui::text(wallet, "Coins", "0", {Anchor::Center, {-72, 0}, {140, 40}}, 30, TextAnchor::MiddleLeft, kPanelGold);
    ui::image(wallet, "DiamondIcon", {Anchor::Center, {60, 0}, {36, 36}}, diamondIcon());
    walletDisplay.DiamondsCountDisplay = &ui::text(wallet, "Diamonds", "0", {Anchor::Center, {158, 0}, {140, 40}}, 30,
                                                   TextAnchor::MiddleLeft, {0.65f, 0.95f, 1.0f, 1.0f});
    return wallet;
}

void addProductStoreCells(engine::GameObject& area) {
    // The wallet over the cells.
    addWalletDisplay(area, {Anchor::Top, {0, -4}, {420, 44}});

    auto& row = ui::rect(area, "ProductRow", {Anchor::Center, {0, -30}, {0, kProductCellSize.y}});
    auto& layout = row.addComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = kProductCellSpacing;
    auto& handler = area.addComponent<ProductsPurchaseHandler>();
    handler.ProducUIParent = &row;
    handler.ProductUICell = productCellPrefab();
    const auto& catalogue = ORVAGameplaySettings::getProducts();
    for (const ProductInfo& product : catalogue) handler.Products.push_back({product.ProductId, productIcon(product.ProductId)});
    // Centre the row on the cells it will hold.
    const auto count = static_cast<float>(catalogue.size());
    row.requireComponent<engine::RectTransform>().sizeDelta.x =
        count * kProductCellSize.x + std::max(0.0f, count - 1.0f) * kProductCellSpacing;
}

} // namespace game
