/*
 * Holds a collider's settings and passes changes on to the physics world, which does the
 * rebuilding. Enabling adds the collider to the world and disabling removes it; in between, the
 * setters store a value and call shapeChanged, which is silent until the collider is registered.
 */
#include "Collider.h"

#include "PhysicsBody.h"
#include "PhysicsWorld.h"
#include "Rigidbody.h"
#include "engine/core/Engine.h"

#include <bullet/BulletCollision/CollisionShapes/btCollisionShape.h>

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::setIsTrigger(bool isTrigger) {
    if (m_isTrigger == isTrigger) return;
    m_isTrigger = isTrigger;
    shapeChanged();
}

void Collider::setCenter(const glm::vec3& center) {
    if (m_center == center) return;
    m_center = center;
    shapeChanged();
}

void Collider::setFriction(float friction) {
    m_friction = friction < 0.0f ? 0.0f : friction;
    shapeChanged();
}

void Collider::setBounciness(float bounciness) {
    m_bounciness = bounciness < 0.0f ? 0.0f : (bounciness > 1.0f ? 1.0f : bounciness);
    shapeChanged();
}

// A placed collider answers from the body cached with its placement. One registered but not yet
// placed asks the world, and an unregistered one has no body.
Rigidbody* Collider::attachedRigidbody() const {
    if (m_body) return m_attachedBody;
    if (!m_isRegistered) return nullptr;
    if (auto* world = PhysicsWorld::find(gameObject().engine())) return world->bodyFor(*this);
    return nullptr;
}

void Collider::onEnable() {
    PhysicsWorld::of(gameObject().engine()).addCollider(*this);
}

void Collider::onDisable() {
    // find may return no world, in which case there is nothing to leave.
    if (auto* world = PhysicsWorld::find(gameObject().engine())) world->removeCollider(*this);
}

btCollisionObject* Collider::bulletObject() const {
    return m_body ? m_body->object.get() : nullptr;
}

void Collider::shapeChanged() {
    if (!m_isRegistered) return;
    if (auto* world = PhysicsWorld::find(gameObject().engine())) world->colliderChanged(*this);
}

} // namespace engine
