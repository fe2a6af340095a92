#include "StoreScene.h"

#include "MenuButton.h"
#include "MenuKit.h"

#include "game/ads/AdInitializer.h"
#include "game/ads/WatchVideoGetCoins.h"
#include "game/scenes/EconomyIcons.h"
#include "game/scenes/ProductStoreCells.h"
#include "game/shell/BackHandler.h"
#include "game/shell/StoreSceneHandler.h"
#include "game/state/PrefKeys.h"

#include <string>

namespace game {

namespace {

namespace ui = engine::ui;
using engine::Anchor;
using namespace game::menu;

struct Pack {
    const char* name;
    /// What the pack gives, as the button reads: the amount beside the currency's picture, or
    /// what it unlocks.
    const char* label;
    void (*buy)();
    /// For what is bought once: whether the player has it already.
    bool (*owned)() = nullptr;
};

// No payment is taken in this build: a pack is paid the moment it is tapped, and says so.
constexpr const char* kPrice = "FREE";
constexpr const char* kOwned = "OWNED";
constexpr engine::Color kPriceTag{0.10f, 0.13f, 0.20f, 1.0f};

void packColumn(engine::GameObject& canvas, const char* heading, float x, const engine::Color& color,
                engine::SpriteRef currency, std::initializer_list<Pack> packs) {
    ui::text(canvas, std::string(heading) + "Heading", heading, {Anchor::Top, {x, -150}, {300, 40}}, 28,
             engine::TextAnchor::MiddleCenter, kGold);
    float y = -205.0f;
    for (const Pack& pack : packs) {
        auto& button = menuButton(canvas, pack.name, pack.label, {Anchor::Top, {x, y}, {300, 54}}, color,
                                  currency ? 24 : 20);
        button.onClick.addListener(pack.buy);
        // [picture] amount ........ [price]
        const float start = currency ? 52.0f : 14.0f;
        if (currency)
            ui::image(button.gameObject(), "Currency", {Anchor::Left, {12, 0}, {30, 30}}, currency).raycastTarget =
                false;
        auto& label = *button.gameObject().findChild("Text")->getComponent<engine::Text>();
        label.alignment = engine::TextAnchor::MiddleLeft;
        label.getComponent<engine::RectTransform>()->place(Anchor::Left, {start, 0}, {224.0f - start, 44});
        auto& tag = ui::panel(button.gameObject(), "Price", {Anchor::Right, {-6, 0}, {66, 40}}, kPriceTag);
        tag.raycastTarget = false;
        auto& price = ui::text(tag.gameObject(), "PriceText", kPrice, {Anchor::Stretch, {0, 0}, {0, 0}}, 20,
                               engine::TextAnchor::MiddleCenter, kGold);
        price.fontStyle = engine::Text::FontStyle::Bold;
        if (pack.owned) {
            // What is bought once says so from the tap that buys it on, and on every later visit.
            auto show = [&price, owned = pack.owned] {
                const bool isOwned = owned();
                price.text = isOwned ? kOwned : kPrice;
                price.fontSize = isOwned ? 16 : 20;
            };
            show();
            button.onClick.addListener(show);
        }
        y -= 64.0f;
    }
}

} // namespace

void buildStoreScene(engine::Scene& scene) {
    auto& canvas = menuCanvas(scene, "StoreCanvas", "STORE");
    addAdLayer(scene);
    auto& screen = scene.createObject("Store");
    auto& handler = screen.addComponent<StoreSceneHandler>();
    // The back key goes where the back button goes.
    screen.addComponent<BackHandler>().BackSceneName = storedSceneOrMainMenu(state::keys::StoreBackScene);

    // The balance, where every pack's credit shows at once.
    addWalletDisplay(canvas, {Anchor::TopRight, {-40, -70}, {420, 44}});
    packColumn(canvas, "COINS", -330, kBlue, coinIcon(),
               {{"Coins20000", "20,000", &AdInitializer::PurchaseCoinsOne},
                {"Coins60000", "60,000", &AdInitializer::PurchaseCoinsTwo},
                {"Coins3", "100,000", &AdInitializer::PurchaseCoinsThree},
                {"Coins4", "150,000", &AdInitializer::PurchaseCoinsFour},
                {"Coins5", "5,000,000", &AdInitializer::PurchaseCoinsFive}});
    packColumn(canvas, "DIAMONDS", 0, {0.35f, 0.30f, 0.80f, 1.0f}, diamondIcon(),
               {{"Diamonds1", "5", &AdInitializer::PurchaseDiamondsOne},
                {"Diamonds2", "10", &AdInitializer::PurchaseDiamondsTwo},
                {"Diamonds3", "20", &AdInitializer::PurchaseDiamondsThree},
                {"Diamonds4", "40", &AdInitializer::PurchaseDiamondsFour},
                {"Diamonds5", "100", &AdInitializer::PurchaseDiamondsFive}});
    packColumn(canvas, "EXTRAS", 330, kGrey, nullptr,
               {{"RemoveAds", "Remove ads", &AdInitializer::DisableAllAds,
                 [] { return state::keys::RemoveAds.get() == 1; }},
                {"UnlockLevels", "Unlock all levels", &AdInitializer::UnlockAllLevels},
                {"UnlockItems", "Unlock everything", &AdInitializer::UnlockAllItems,
                 [] { return state::keys::UnlockAll.get() == 1; }}});

    // The rewarded video: shown only while a video is ready.
    auto& offer = ui::rect(canvas, "WatchVideoOffer", {Anchor::Top, {330, -420}, {300, 70}});
    auto& watch = offer.addComponent<WatchVideoGetCoins>();
    auto& video = menuButton(offer, "WatchVideoButton", "WATCH A VIDEO: +1000", {Anchor::Stretch, {0, 0}, {0, 0}}, kGreen, 22);
    video.onClick.connect(watch, &WatchVideoGetCoins::WatchVideoAndGetCoins);
    watch.UI = &video.gameObject();

    menuButton(canvas, "BackButton", "BACK", {Anchor::TopLeft, {130, -60}, {200, 64}}, kGrey)
        .onClick.connect(handler, &StoreSceneHandler::StoreBackPressed);
    iconAdPosition(canvas);
}

} // namespace game
