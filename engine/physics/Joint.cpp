/*
 * Holds a joint's settings and passes its life cycle to the PhysicsWorld, which builds, checks and
 * releases the Bullet constraint. Changing the connected body, anchor or collision flag makes the
 * world drop a registered joint's constraint, so that it is built again with the new values.
 */
#include "Joint.h"

#include "PhysicsWorld.h"
#include "Rigidbody.h"
#include "engine/core/Engine.h"

#include <bullet/BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include <cmath>

namespace engine {

Joint::Joint() = default;
// Defined here, where Bullet's header completes the types the unique_ptr members delete.
Joint::~Joint() = default;

void Joint::setConnectedBody(Rigidbody* body) {
    m_connectedBody = body;
    settingsChanged();
}

void Joint::setAnchor(const glm::vec3& anchor) {
    m_anchor = anchor;
    settingsChanged();
}

void Joint::setBreakForce(float newtons) {
    // Needs no rebuild, as the world reads the limit after each step; NaN and negatives become 0.
    m_breakForce = std::isnan(newtons) || newtons < 0 ? 0 : newtons;
}

void Joint::setBreakTorque(float newtonMetres) {
    m_breakTorque = std::isnan(newtonMetres) || newtonMetres < 0 ? 0 : newtonMetres;
}

void Joint::setEnableCollision(bool enable) {
    m_enableCollision = enable;
    settingsChanged();
}

glm::vec3 Joint::currentForce() const {
    if (!m_feedback || !m_constraint) return glm::vec3(0.0f);
    const btVector3& f = m_feedback->m_appliedForceBodyA;
    return {f.x(), f.y(), f.z()};
}

glm::vec3 Joint::currentTorque() const {
    if (!m_feedback || !m_constraint) return glm::vec3(0.0f);
    const btVector3& t = m_feedback->m_appliedTorqueBodyA;
    return {t.x(), t.y(), t.z()};
}

void Joint::settingsChanged() {
    if (!m_isRegistered) return;
    if (auto* world = PhysicsWorld::find(gameObject().engine())) world->jointChanged(*this);
}

void Joint::onEnable() {
    if (m_isBroken) return;
    PhysicsWorld::of(gameObject().engine()).addJoint(*this);
}

void Joint::onDisable() {
    if (auto* world = PhysicsWorld::find(gameObject().engine())) world->removeJoint(*this);
}

} // namespace engine
