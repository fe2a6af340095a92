#include "SplashOn.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"

namespace game {

SD_PROPERTY_TABLE(SplashOn)

void SplashOn::start() {
    if (WaterSplash) WaterSplash->setActive(false);
}

void SplashOn::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("PlayerCar") || !WaterSplash) return;
    WaterSplash->setActive(true);
    // The splash is heard as it shows (a source's play-on-awake only fires on its first wake,
    // which is when the level is built, long before the car goes in).
    if (auto* sound = WaterSplash->getComponent<engine::AudioSource>()) sound->play();
}

} // namespace game
