#include "GameFailOnSides.h"

#include "GameController.h"
#include "TargetCols.h"
#include "VehicleInPlay.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace game {

void GameFailOnSides::bindMethods(engine::MethodTable& t) {
    t.bind("GameFailNow", &GameFailOnSides::GameFailNow);
}

void GameFailOnSides::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("PlayerCar")) return;
    // The car in play is the one picked in the garage, else the one the controller placed; the
    // car that touched the zone answers for itself when neither has one.
    engine::GameObject* car = VehicleInPlay::get(GameController::Instance->currentVehicleObj.get());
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
