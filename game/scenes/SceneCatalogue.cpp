#include "SceneCatalogue.h"

#include "DemoScene.h"

namespace game {

void registerScenes(engine::SceneManager& scenes) {
    scenes.registerScene("Demo", buildDemoScene);
    scenes.registerScene("DemoEnd", buildDemoEndScene);
}

std::string firstSceneName() { return "Demo"; }

} // namespace game
