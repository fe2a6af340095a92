#include "StuntSuccessful.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace game {

SD_PROPERTY_TABLE(StuntSuccessful)

void StuntSuccessful::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("PlayerCar") || !status) return;
    status = false;
    engine::Debug::log("Stunt Successful");
}

} // namespace game
