/*
 * The status flag drops on the first PlayerCar entry, so later entries return before the log; a
 * false value set beforehand silences it entirely.
 */
#include "StuntSuccessful.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace game {

void StuntSuccessful::bindProperties(engine::PropertyTable& t) {
    t.property("status", &StuntSuccessful::status);
}

void StuntSuccessful::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("PlayerCar") || !status) return;
    status = false;
    engine::Debug::log("Stunt Successful");
}

} // namespace game
