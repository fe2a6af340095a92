#include "SceneCatalogue.h"

#include "AdsTestScene.h"
#include "DemoScene.h"

namespace game {

void registerScenes(engine::SceneManager& scenes) {
    scenes.registerScene("Demo", buildDemoScene);
    scenes.registerScene("DemoEnd", buildDemoEndScene);
    scenes.registerScene("AdsTestScene", buildAdsTestScene);
}

std::string firstSceneName() {
    return "Demo";
}

} // namespace game
