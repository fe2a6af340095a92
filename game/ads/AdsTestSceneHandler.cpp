#include "AdsTestSceneHandler.h"

#include "engine/core/Engine.h"

namespace game {

void AdsTestSceneHandler::BackButtonPressed() {
    engine::scenes().loadScene(kMainMenuScene);
}

} // namespace game
