#include "FirstTimeSceneLoad.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/state/PrefKeys.h"

namespace game {

SD_PROPERTY_TABLE(FirstTimeSceneLoad)

void FirstTimeSceneLoad::start() {
    const auto visited = state::keys::SceneVisited(gameObject().scene()->name());
    // Presence decides, not the value, so a stored 0 would also count as visited.
    const bool isFirstVisit = !visited.isPresent();
    if (OnLoad) OnLoad->setActive(isFirstVisit);
    if (isFirstVisit) visited.set(1);
}

} // namespace game
