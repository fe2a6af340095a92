/*
 * Ties scene names to the functions that build them, so a scene can be loaded by name without its
 * caller knowing the builder. It also names the opening scene and lists alternative starts.
 */
#include "SceneCatalogue.h"

#include "AdsTestScene.h"
#include "DemoScene.h"
#include "GameplayScene.h"
#include "LoadingScene.h"
#include "menu/LevelSelectionScene.h"
#include "menu/MainMenuScene.h"
#include "menu/ProductPurchaseScene.h"
#include "menu/StoreScene.h"
#include "gameplay/LevelDesigns.h"
#include "gameplay/RampLayouts.h"

#include "game/shell/ORVAApplication.h"
#include "game/state/PrefKeys.h"

namespace game {

void registerScenes(engine::SceneManager& scenes) {
    scenes.registerScene("Demo", buildDemoScene);
    scenes.registerScene("DemoEnd", buildDemoEndScene);
    scenes.registerScene("StartLoading", buildStartScene);
    // The name comes from the application's constant, so the registration and the code that uses
    // that constant cannot drift apart.
    scenes.registerScene(std::string(ORVAApplication::kLoadingSceneName), buildLoadingScene);
    scenes.registerScene("Gameplay", buildGameplayScene, {"GamePlay"});
    scenes.registerScene("AdsTestScene", buildAdsTestScene);
    scenes.registerScene("MainMenu", buildMainMenuScene);
    scenes.registerScene("LevelSelection", buildLevelSelectionScene);
    scenes.registerScene("Store", buildStoreScene);
    scenes.registerScene("ProductPurchase", buildProductPurchaseScene);
}

std::string firstSceneName() { return "StartLoading"; }

// Making this list writes nothing: a preference changes only when its prepare is called, which has
// to happen before the scene starts.
std::vector<SceneStartVariant> sceneStartVariants() {
    namespace keys = state::keys;
    return {
        {"Gameplay", "free mode", [] { keys::SelectedMode.set(1); }},
        {"Gameplay", "air-controls help already seen", [] { keys::firstTime.set(2); }},
        {"Gameplay", "the last level on the last ramp", [] {
             // Indices count from 0, so ten levels and three ramps give 9 and 2.
             keys::SelectedLevel.set(scenes::kLevelCount - 1);
             keys::SelectedRamp.set(scenes::kRampCount - 1);
         }},
    };
}

} // namespace game
