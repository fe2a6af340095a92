#include "LoadCustomSceneOnStartWithSceneName.h"

#include "ASyncSceneLoader.h"

namespace game {

SD_PROPERTY_TABLE(LoadCustomSceneOnStartWithSceneName)

void LoadCustomSceneOnStartWithSceneName::start() {
    Loader->DemoSceneLoadAsync(SceneName);
}

} // namespace game
