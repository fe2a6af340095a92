/*
 * Fails the level in the same call as the PlayerCar's contact, then vibrates; a collision carrying
 * no object is ignored.
 */
#include "GameFailOnCollission.h"

#include "GameController.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"

namespace game {

void GameFailOnCollission::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("PlayerCar")) return;
    GameController::Instance->GameFailed();
    engine::app().vibrate();
}

} // namespace game
