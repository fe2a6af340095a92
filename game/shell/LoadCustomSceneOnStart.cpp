#include "LoadCustomSceneOnStart.h"

#include "ASyncSceneLoader.h"
#include "game/state/PrefKeys.h"

namespace game {

SD_PROPERTY_TABLE(LoadCustomSceneOnStart)

void LoadCustomSceneOnStart::start() {
    Loader->DemoSceneLoadAsync(state::keys::ORVASceneToLoadName.get());
}

} // namespace game
