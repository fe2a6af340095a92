/*
 * Vibrates as soon as the PlayerCar enters the trigger and fails the level one second later
 * through a method invoked by name.
 */
#include "GameFail.h"

#include "GameController.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace game {

void GameFail::bindMethods(engine::MethodTable& t) {
    // This name must match the string given to invoke.
    t.bind("GameFailNow", &GameFail::GameFailNow);
}

void GameFail::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("PlayerCar")) return;
    if (GameController::Instance->isFreeMode) {
        engine::Debug::log("Its a Free Mode");
        return;
    }
    engine::app().vibrate();
    invoke("GameFailNow", 1.0);
}

void GameFail::GameFailNow() {
    GameController::Instance->GameFailed();
}

} // namespace game
