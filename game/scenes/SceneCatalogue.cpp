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

#include "game/garage/GarageVisit.h"
#include "game/shell/ORVAApplication.h"
#include "game/state/PrefKeys.h"

#include <algorithm>

namespace game {

namespace {

struct SceneEntry {
    std::string name;
    engine::SceneManager::Builder build;
    std::vector<std::string> aliases;
};

std::vector<SceneEntry> sceneTable() {
    return {
        {"Demo", buildDemoScene, {}},
        {"DemoEnd", buildDemoEndScene, {}},
        {"StartLoading", buildStartScene, {}},
        {std::string(ORVAApplication::kLoadingSceneName), buildLoadingScene, {}},
        {"Gameplay", buildGameplayScene, {"GamePlay"}},
        {"AdsTestScene", buildAdsTestScene, {}},
        {"MainMenu", buildMainMenuScene, {}},
        {"LevelSelection", buildLevelSelectionScene, {}},
        {"Store", buildStoreScene, {}},
        {"ProductPurchase", buildProductPurchaseScene, {}},
    };
}

} // namespace

void registerScenes(engine::SceneManager& scenes) {
    for (SceneEntry& entry : sceneTable()) scenes.registerScene(entry.name, std::move(entry.build), entry.aliases);
}

std::vector<std::string> sceneNames() {
    std::vector<std::string> names;
    for (const SceneEntry& entry : sceneTable()) names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    return names;
}

bool isSceneName(std::string_view name) {
    for (const SceneEntry& entry : sceneTable())
        if (entry.name == name || std::find(entry.aliases.begin(), entry.aliases.end(), name) != entry.aliases.end())
            return true;
    return false;
}

std::string firstSceneName() { return "StartLoading"; }

std::vector<SceneStartVariant> sceneStartVariants() {
    namespace keys = state::keys;
    return {
        {"Gameplay", "free mode", [] { keys::SelectedMode.set(1); }},
        {"Gameplay", "air-controls help already seen", [] { keys::firstTime.set(2); }},
        {"Gameplay", "the last level on the last ramp", [] {
             keys::SelectedLevel.set(scenes::kLevelCount - 1);
             keys::SelectedRamp.set(scenes::kRampCount - 1);
         }},
        {"Gameplay", "a visit to the garage", [] { GarageVisit::request(); }},
    };
}

} // namespace game
