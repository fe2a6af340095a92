#include "SceneCatalogue.h"

#include "AdsTestScene.h"
#include "DemoScene.h"
#include "GameplayScene.h"
#include "LoadingScene.h"
#include "menu/LevelSelectionScene.h"
#include "menu/MainMenuScene.h"
#include "menu/ProductPurchaseScene.h"
#include "menu/StoreScene.h"

#include "game/shell/ORVAApplication.h"

namespace game {

void registerScenes(engine::SceneManager& scenes) {
    scenes.registerScene("Demo", buildDemoScene);
    scenes.registerScene("DemoEnd", buildDemoEndScene);
    scenes.registerScene("StartLoading", buildStartScene);
    scenes.registerScene(std::string(ORVAApplication::kLoadingSceneName), buildLoadingScene);
    scenes.registerScene("Gameplay", buildGameplayScene, {"GamePlay"});
    scenes.registerScene("AdsTestScene", buildAdsTestScene);
    scenes.registerScene("MainMenu", buildMainMenuScene);
    scenes.registerScene("LevelSelection", buildLevelSelectionScene);
    scenes.registerScene("Store", buildStoreScene);
    scenes.registerScene("ProductPurchase", buildProductPurchaseScene);
}

std::string firstSceneName() { return "StartLoading"; }

} // namespace game
