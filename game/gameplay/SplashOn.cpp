/*
 * Start hides a splash left active in the scene, so it first shows on a PlayerCar entry; nothing
 * here hides it again.
 */
#include "SplashOn.h"

#include "engine/physics/Collider.h"

namespace game {

void SplashOn::bindProperties(engine::PropertyTable& t) {
    t.property("WaterSplash", &SplashOn::WaterSplash);
}

void SplashOn::start() {
    if (WaterSplash) WaterSplash->setActive(false);
}

void SplashOn::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("PlayerCar") && WaterSplash) WaterSplash->setActive(true);
}

} // namespace game
