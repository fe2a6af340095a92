#include "SplashOn.h"

#include "engine/physics/Collider.h"

namespace game {

void SplashOn::start() {
    if (WaterSplash) WaterSplash->setActive(false);
}

void SplashOn::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("PlayerCar") && WaterSplash) WaterSplash->setActive(true);
}

} // namespace game
