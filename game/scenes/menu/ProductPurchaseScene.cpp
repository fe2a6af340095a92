/*
 * Builds the product screen on the common menu canvas and fills its cell container from the shared
 * product cells. The back button goes through ProductSceneHandler, while the back key goes through
 * BackHandler, which loads the scene name it was given here.
 */
#include "ProductPurchaseScene.h"

#include "MenuButton.h"
#include "MenuKit.h"

#include "game/scenes/ProductStoreCells.h"
#include "game/shell/BackHandler.h"
#include "game/shell/ProductSceneHandler.h"
#include "game/state/PrefKeys.h"

namespace game {

namespace {

namespace ui = engine::ui;
using engine::Anchor;
using namespace game::menu;

} // namespace

namespace menu {

void addProductCells(engine::GameObject& cells) { addProductStoreCells(cells); }

} // namespace menu

void buildProductPurchaseScene(engine::Scene& scene) {
    auto& canvas = menuCanvas(scene, "ProductPurchaseCanvas", "PRODUCTS");
    addAdLayer(scene);
    auto& screen = scene.createObject("ProductPurchase");
    auto& handler = screen.addComponent<ProductSceneHandler>();
    // The stored scene is read once, while this screen is built, so an opener has to store it
    // before loading the screen.
    screen.addComponent<BackHandler>().BackSceneName = storedSceneOrMainMenu(state::keys::ProductBackScene);

    auto& cells = ui::rect(canvas, "ProductCells", {Anchor::Center, {0, -30}, {1100, 480}});
    menu::addProductCells(cells);

    menuButton(canvas, "BackButton", "BACK", {Anchor::TopLeft, {130, -60}, {200, 64}}, kGrey)
        .onClick.connect(handler, &ProductSceneHandler::StoreBackPressed);
    iconAdPosition(canvas);
}

} // namespace game
