/*
 * Reads the target's name from the preference store at start and passes it to `Loader`, which must
 * be set.
 */
#include "LoadCustomSceneOnStart.h"

#include "ASyncSceneLoader.h"
#include "game/state/PrefKeys.h"

namespace game {

void LoadCustomSceneOnStart::bindProperties(engine::PropertyTable& t) {
    t.property("Loader", &LoadCustomSceneOnStart::Loader);
}

void LoadCustomSceneOnStart::start() {
    Loader->DemoSceneLoadAsync(state::keys::ORVASceneToLoadName.get());
}

} // namespace game
