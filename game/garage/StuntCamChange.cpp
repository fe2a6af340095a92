#include "StuntCamChange.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace game {

void StuntCamChange::bindMethods(engine::MethodTable& t) {
    t.bind("ChangeCam", &StuntCamChange::ChangeCam);
}

SD_PROPERTY_TABLE(StuntCamChange)

void StuntCamChange::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("PlayerCar")) return;
    ChangeCam();
    engine::Debug::log("Cam is changed now...");
}

// The driving camera goes off first, so the swap itself never has both on.
void StuntCamChange::ChangeCam() {
    if (Vehicle_Cam) Vehicle_Cam->setActive(false);
    if (Stunt_Cam) Stunt_Cam->setActive(true);
}

} // namespace game
