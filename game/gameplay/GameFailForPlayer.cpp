/*
 * Schedules the failure by method name one second after a Player-tagged object enters the trigger,
 * with no free-mode check and no vibration.
 */
#include "GameFailForPlayer.h"

#include "GameController.h"
#include "engine/physics/Collider.h"

namespace game {

void GameFailForPlayer::bindMethods(engine::MethodTable& t) {
    t.bind("GameFailNow", &GameFailForPlayer::GameFailNow);
}

void GameFailForPlayer::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) invoke("GameFailNow", 1.0);
}

void GameFailForPlayer::GameFailNow() {
    GameController::Instance->GameFailed();
}

} // namespace game
