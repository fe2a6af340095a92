#include "DestinationPoint.h"

#include "GameController.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace game {

SD_PROPERTY_TABLE(DestinationPoint)

void DestinationPoint::onTriggerEnter(engine::Collider& other) {
    engine::Debug::log("on trigger enter");
    if (!other.gameObject().compareTag("PlayerCar") || !flag) return;
    flag = false;
    engine::Debug::log("triggered with player car");
    GameController::findByTag()->GameComplete();
}

} // namespace game
