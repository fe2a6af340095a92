/*
 * Holds a body's settings and motion, and passes them to its Bullet object when one exists.
 * Setters that change how the body is built store the value and then tell the physics world, which
 * applies it at its next sync. Velocities, forces and wake calls skip that route and act on the
 * Bullet object at once. Before that object exists, velocities are kept in fields, and forces and
 * plain torques add up in pending sums. Enabling registers the body with the world, and disabling
 * takes it out.
 */
#include "Rigidbody.h"

#include "PhysicsBody.h"
#include "PhysicsWorld.h"
#include "engine/core/Engine.h"

#include <bullet/BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace engine {

using physics_detail::toBt;
using physics_detail::toGlm;

Rigidbody::~Rigidbody() = default;

// Null until the world has built the object, so callers test the result on each use. Don't keep
// the pointer, since the world may rebuild the object.
btRigidBody* Rigidbody::bulletBody() const {
    return (m_body && m_body->object) ? static_cast<btRigidBody*>(m_body->object.get()) : nullptr;
}

std::uint32_t Rigidbody::bodyGeneration() const {
    return m_body ? m_body->generation : 0;
}

// Uses find(), so changing a setting never creates a physics world. While unregistered, the new
// value just stays in its field.
void Rigidbody::changed() {
    if (!m_isRegistered) return;
    if (auto* world = PhysicsWorld::find(gameObject().engine())) world->rigidbodyChanged(*this);
}

void Rigidbody::setMass(float mass) {
    // The floor keeps the mass above zero: Bullet treats zero mass as static, and addForce()
    // divides by it. setMass(0) stores 1e-6.
    m_mass = std::max(mass, 1e-6f);
    changed();
}

void Rigidbody::setIsKinematic(bool isKinematic) {
    if (m_isKinematic == isKinematic) return;
    m_isKinematic = isKinematic;
    changed();
}

void Rigidbody::setUseGravity(bool useGravity) {
    if (m_useGravity == useGravity) return;
    m_useGravity = useGravity;
    changed();
}

void Rigidbody::setDrag(float drag) {
    m_drag = std::max(drag, 0.0f);
    changed();
}

void Rigidbody::setAngularDrag(float angularDrag) {
    m_angularDrag = std::max(angularDrag, 0.0f);
    changed();
}

void Rigidbody::setContinuousCollision(bool continuous) {
    m_isContinuous = continuous;
    changed();
}

void Rigidbody::setSleepingAllowed(bool allowed) {
    if (m_isSleepingAllowed == allowed) return;
    m_isSleepingAllowed = allowed;
    changed();
}

glm::vec3 Rigidbody::centerOfMass() const {
    // A pending rebuild would leave the stored centre out of date, so sync first. m_body is tested
    // again afterwards because the sync runs in between.
    if (m_body && m_body->needsRebuild)
        if (auto* world = PhysicsWorld::find(gameObject().engine())) world->syncPending();
    if (m_body) return m_body->centerOfMass;
    return m_centerOfMass.value_or(glm::vec3(0.0f));
}

void Rigidbody::setCenterOfMass(const glm::vec3& localPoint) {
    m_centerOfMass = localPoint;
    changed();
}

void Rigidbody::resetCenterOfMass() {
    m_centerOfMass.reset();
    changed();
}

glm::vec3 Rigidbody::velocity() const {
    if (auto* b = bulletBody()) return toGlm(b->getLinearVelocity());
    return m_velocity;
}

void Rigidbody::setVelocity(const glm::vec3& velocity) {
    m_velocity = velocity;
    if (auto* b = bulletBody()) {
        b->setLinearVelocity(toBt(velocity));
        // Bullet does not move a sleeping body, so a new velocity must wake it. Setting zero
        // leaves a sleeper asleep.
        if (velocity != glm::vec3(0.0f)) b->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (auto* b = bulletBody()) return toGlm(b->getAngularVelocity());
    return m_angularVelocity;
}

void Rigidbody::setAngularVelocity(const glm::vec3& angularVelocity) {
    m_angularVelocity = angularVelocity;
    if (auto* b = bulletBody()) {
        b->setAngularVelocity(toBt(angularVelocity));
        if (angularVelocity != glm::vec3(0.0f)) b->activate(true);
    }
}

glm::vec3 Rigidbody::pointVelocity(const glm::vec3& worldPoint) const {
    if (auto* b = bulletBody())
        return toGlm(b->getVelocityInLocalPoint(toBt(worldPoint) - b->getCenterOfMassPosition()));
    return m_velocity;
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    if (m_isKinematic) return;
    btRigidBody* b = bulletBody();
    switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
        // Bullet takes forces, so an acceleration is scaled by mass: 3 on a mass of 2 becomes a
        // force of 6.
        glm::vec3 f = mode == ForceMode::Force ? force : force * m_mass;
        if (b) {
            b->applyCentralForce(toBt(f));
            b->activate(true);
        } else {
            m_pendingForce += f;
        }
        break;
    }
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
        // Going through setVelocity() makes this work with or without a Bullet object. An impulse
        // of 10 on a mass of 2 adds 5 to the velocity.
        glm::vec3 dv = mode == ForceMode::Impulse ? force / m_mass : force;
        setVelocity(velocity() + dv);
        break;
    }
    }
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (m_isKinematic) return;
    btRigidBody* b = bulletBody();
    switch (mode) {
    case ForceMode::Force:
        if (b) {
            b->applyTorque(toBt(torque));
            b->activate(true);
        } else {
            m_pendingTorque += torque;
        }
        break;
    case ForceMode::Impulse:
        if (b) {
            b->applyTorqueImpulse(toBt(torque));
            b->activate(true);
        }
        break;
    case ForceMode::Acceleration:
        // An angular acceleration: the torque that gives it, through the body's inertia.
        if (b) {
            const btMatrix3x3& basis = b->getWorldTransform().getBasis();
            btVector3 inv = b->getInvInertiaDiagLocal();
            // Vector times matrix applies the transpose, turning the world-space vector into the
            // body's axes, where the inertia is diagonal. An inverse inertia of 0.5 gives 2, so an
            // acceleration of 3 needs a torque of 6. An axis with zero inverse inertia cannot turn
            // and gets no torque.
            btVector3 local = toBt(torque) * basis;
            btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                              inv.z() > 0 ? 1 / inv.z() : 0);
            b->applyTorque(basis * (local * inertia));
            b->activate(true);
        }
        break;
    case ForceMode::VelocityChange:
        setAngularVelocity(angularVelocity() + torque);
        break;
    }
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (m_isKinematic) return;
    btRigidBody* b = bulletBody();
    // Without a Bullet object there is no centre of mass to measure from, so the push acts
    // centrally and adds no spin.
    if (!b) {
        addForce(force, mode);
        return;
    }
    // Bullet expects the offset from the centre of mass, in world axes.
    btVector3 rel = toBt(worldPoint) - b->getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        b->applyForce(toBt(force), rel);
        break;
    case ForceMode::Acceleration:
        b->applyForce(toBt(force * m_mass), rel);
        break;
    case ForceMode::Impulse:
        b->applyImpulse(toBt(force), rel);
        break;
    case ForceMode::VelocityChange:
        b->applyImpulse(toBt(force * m_mass), rel);
        break;
    }
    b->activate(true);
}

bool Rigidbody::isSleeping() const {
    auto* b = bulletBody();
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
    if (auto* b = bulletBody()) b->activate(true);
}

void Rigidbody::sleep() {
    if (auto* b = bulletBody(); b && !m_isKinematic) {
        // Velocities are cleared first so that the body does not resume its old motion when woken.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::onEnable() {
    PhysicsWorld::of(gameObject().engine()).addRigidbody(*this);
}

void Rigidbody::onDisable() {
    // find() rather than of(), so that disabling never creates a world just to leave it.
    if (auto* world = PhysicsWorld::find(gameObject().engine())) world->removeRigidbody(*this);
}

} // namespace engine
