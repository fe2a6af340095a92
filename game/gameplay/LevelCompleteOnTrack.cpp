/*
 * A PlayerCar entry queues ShowStatesNow by its bound name, so the string and the binding must
 * match; nothing here cancels a queued call.
 */
#include "LevelCompleteOnTrack.h"

#include "GameController.h"
#include "engine/physics/Collider.h"

namespace game {

void LevelCompleteOnTrack::bindMethods(engine::MethodTable& t) {
    t.bind("ShowStatesNow", &LevelCompleteOnTrack::ShowStatesNow);
}

void LevelCompleteOnTrack::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("PlayerCar")) invoke("ShowStatesNow", 5.0);
}

void LevelCompleteOnTrack::ShowStatesNow() {
    GameController::Instance->TryAgain();
}

} // namespace game
