/*
 * Passes its own `SceneName` to the loader at start without consulting the preference store;
 * `Loader` must be set by then.
 */
#include "LoadCustomSceneOnStartWithSceneName.h"

#include "ASyncSceneLoader.h"

namespace game {

void LoadCustomSceneOnStartWithSceneName::bindProperties(engine::PropertyTable& t) {
    t.property("SceneName", &LoadCustomSceneOnStartWithSceneName::SceneName);
    t.property("Loader", &LoadCustomSceneOnStartWithSceneName::Loader);
}

void LoadCustomSceneOnStartWithSceneName::start() {
    Loader->DemoSceneLoadAsync(SceneName);
}

} // namespace game
