/*
 * Builds the store screen: three columns of purchase buttons, a rewarded-video offer and the way
 * back. Each pack button calls a static AdInitializer function directly, so the purchases need no
 * object from this scene. The video button instead calls the WatchVideoGetCoins component on its
 * parent, and the back button calls StoreSceneHandler. The back key has its own route through
 * BackHandler, with the target read while the scene is built.
 */
#include "StoreScene.h"

#include "MenuButton.h"
#include "MenuKit.h"

#include "game/ads/AdInitializer.h"
#include "game/ads/WatchVideoGetCoins.h"
#include "game/shell/BackHandler.h"
#include "game/shell/StoreSceneHandler.h"
#include "game/state/PrefKeys.h"

#include <string>

namespace game {

namespace {

namespace ui = engine::ui;
using engine::Anchor;
using namespace game::menu;

// One purchase button: `name` is the object's name, `label` the text shown, and `buy` a plain
// function pointer, so only static or free functions fit.
struct Pack {
    const char* name;
    const char* label;
    void (*buy)();
};

// Stacks the packs downwards in the order given, from y = -205 in steps of 64. Buttons are 54
// high, which leaves 10 between them; five packs end at -461. The columns are 300 wide and their
// callers place them 330 apart, so a wider button would close the gap of 30.
void packColumn(engine::GameObject& canvas, const char* heading, float x, const engine::Color& color,
                std::initializer_list<Pack> packs) {
    ui::text(canvas, std::string(heading) + "Heading", heading, {Anchor::Top, {x, -150}, {300, 40}}, 28,
             engine::TextAnchor::MiddleCenter, kGold);
    float y = -205.0f;
    for (const Pack& pack : packs) {
        menuButton(canvas, pack.name, pack.label, {Anchor::Top, {x, y}, {300, 54}}, color, 24)
            .onClick.addListener(pack.buy);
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

    packColumn(canvas, "COINS", -330, kBlue,
               {{"Coins20000", "20,000 coins", &AdInitializer::PurchaseCoinsOne},
                {"Coins60000", "60,000 coins", &AdInitializer::PurchaseCoinsTwo},
                {"Coins3", "More coins", &AdInitializer::PurchaseCoinsThree},
                {"Coins4", "Lots of coins", &AdInitializer::PurchaseCoinsFour},
                {"Coins5", "A fortune", &AdInitializer::PurchaseCoinsFive}});
    packColumn(canvas, "DIAMONDS", 0, {0.35f, 0.30f, 0.80f, 1.0f},
               {{"Diamonds1", "A few diamonds", &AdInitializer::PurchaseDiamondsOne},
                {"Diamonds2", "A pouch", &AdInitializer::PurchaseDiamondsTwo},
                {"Diamonds3", "A chest", &AdInitializer::PurchaseDiamondsThree},
                {"Diamonds4", "A vault", &AdInitializer::PurchaseDiamondsFour},
                {"Diamonds5", "A mine", &AdInitializer::PurchaseDiamondsFive}});
    packColumn(canvas, "EXTRAS", 330, kGrey,
               {{"RemoveAds", "Remove ads", &AdInitializer::DisableAllAds},
                {"UnlockLevels", "Unlock all levels", &AdInitializer::UnlockAllLevels},
                {"UnlockItems", "Unlock everything", &AdInitializer::UnlockAllItems}});

    // The rewarded video: shown only while a video is ready.
    auto& offer = ui::rect(canvas, "WatchVideoOffer", {Anchor::Top, {330, -420}, {300, 70}});
    // The component sits on the holder, not on the button it controls, so switching the button off
    // leaves the component's own object active.
    auto& watch = offer.addComponent<WatchVideoGetCoins>();
    auto& video = menuButton(offer, "WatchVideoButton", "WATCH A VIDEO: +1000", {Anchor::Stretch, {0, 0}, {0, 0}}, kGreen, 22);
    video.onClick.connect(watch, &WatchVideoGetCoins::WatchVideoAndGetCoins);
    // Hands over the object to show or hide, which exists only once the button is made.
    watch.UI = &video.gameObject();

    menuButton(canvas, "BackButton", "BACK", {Anchor::TopLeft, {130, -60}, {200, 64}}, kGrey)
        .onClick.connect(handler, &StoreSceneHandler::StoreBackPressed);
    iconAdPosition(canvas);
}

} // namespace game
