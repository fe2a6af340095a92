#include "ThirdPersonEnterExit.h"

#include "engine/physics/Collider.h"
#include "game/gameplay/GameController.h"

namespace game {

SD_PROPERTY_TABLE(ThirdPersonEnterExit)

void ThirdPersonEnterExit::awake() {
    gpController = engine::Ref<GameController>(GameController::findByTag());
}

void ThirdPersonEnterExit::onTriggerEnter(engine::Collider& other) {
    (void)other.gameObject().compareTag("Player");
}

void ThirdPersonEnterExit::onTriggerExit(engine::Collider& other) {
    (void)other.gameObject().compareTag("Player");
}

} // namespace game
