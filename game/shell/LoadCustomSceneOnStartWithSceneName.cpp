#include "LoadCustomSceneOnStartWithSceneName.h"

#include "ASyncSceneLoader.h"

namespace game {

void LoadCustomSceneOnStartWithSceneName::start() {
    Loader->DemoSceneLoadAsync(SceneName);
}

} // namespace game
