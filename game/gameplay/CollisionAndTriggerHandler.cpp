#include "CollisionAndTriggerHandler.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

void CollisionAndTriggerHandler::bindMethods(engine::MethodTable& t) {
    // invoke() below is given these same strings, so a rename has to change both places or the
    // re-arm is lost.
    t.bind("resetTriggerBool", &CollisionAndTriggerHandler::resetTriggerBool);
    t.bind("resetColliderBool", &CollisionAndTriggerHandler::resetColliderBool);
}

SD_PROPERTY_TABLE(CollisionAndTriggerHandler)

void CollisionAndTriggerHandler::onTriggerEnter(engine::Collider& other) {
    if (!isTriggerToBeCalled || !other.gameObject().compareTag(comparingTag)) return;
    engine::Debug::log("Trigger Called");
    // Lowered before the callback runs, so another entry, even one the callback causes, is turned
    // away until the re-arm.
    isTriggerToBeCalled = false;
    invoke("resetTriggerBool", 3.0);
    triggerCallBack.invoke();
    // Removing the behaviour takes its pending re-arm with it.
    if (isDestroyAfterTrigger) engine::destroy(this);
}

void CollisionAndTriggerHandler::onCollisionEnter(const engine::Collision& collision) {
    if (!isCollisionToBeCalled || !collision.gameObject || !collision.gameObject->compareTag(comparingTag))
        return;
    engine::Debug::log("Collision called");
    isCollisionToBeCalled = false;
    collisionCallBack.invoke();
    invoke("resetColliderBool", 3.0);
    if (isDestroyAfterCollision) engine::destroy(this);
}

void CollisionAndTriggerHandler::resetTriggerBool() {
    isTriggerToBeCalled = true;
}

void CollisionAndTriggerHandler::resetColliderBool() {
    isCollisionToBeCalled = true;
}

} // namespace game
