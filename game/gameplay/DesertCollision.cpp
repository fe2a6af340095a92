#include "DesertCollision.h"

#include "GameController.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

SD_PROPERTY_TABLE(DesertCollision)

void DesertCollision::onCollisionEnter(const engine::Collision& collision) {
    // The collider's own object, not its body's: only the car's tagged colliders count.
    if (!collision.collider || !collision.collider->gameObject().compareTag("PlayerCar") || !flag) return;
    engine::Debug::log("desert collision");
    GameController::findByTag()->GameFailed();
}

} // namespace game
