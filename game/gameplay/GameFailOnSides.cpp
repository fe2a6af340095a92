#include "GameFailOnSides.h"

#include "GameController.h"
#include "TargetCols.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/state/PlayerCar.h"

namespace game {

void GameFailOnSides::bindMethods(engine::MethodTable& t) {
    t.bind("GameFailNow", &GameFailOnSides::GameFailNow);
}

void GameFailOnSides::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("PlayerCar")) return;
    // The player's car (placed by the controller or taken in the garage); the car that touched
    // the zone answers for itself when there is none.
    engine::GameObject* car = state::PlayerCar::current();
    const TargetCols* tracker = car ? car->getComponentInChildren<TargetCols>(true)
                                    : other.gameObject().getComponentInParent<TargetCols>();
    if (tracker && tracker->isFirstCollided) return;
    engine::app().vibrate();
    invoke("GameFailNow", 3.0);
}

void GameFailOnSides::GameFailNow() {
    GameController::Instance->GameFailed();
}

} // namespace game
