/*
 * Adds an axis and optional angle limits to the base joint. A changed setting goes through
 * settingsChanged(), and createConstraint() applies the stored values when the constraint is next
 * built.
 */
#include "HingeJoint.h"

#include <bullet/BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <glm/gtc/constants.hpp>

#include <algorithm>

namespace engine {

void HingeJoint::setAxis(const glm::vec3& axis) {
    // Written as a negated comparison so that a NaN axis is turned away along with a zero one.
    if (!(glm::dot(axis, axis) > 1e-12f)) return;
    m_axis = glm::normalize(axis);
    settingsChanged();
}

void HingeJoint::setLimits(float minDegrees, float maxDegrees) {
    m_useLimits = true;
    // Either order works: setLimits(90, -30) stores -30 to 90.
    m_minAngle = std::min(minDegrees, maxDegrees);
    m_maxAngle = std::max(minDegrees, maxDegrees);
    settingsChanged();
}

void HingeJoint::clearLimits() {
    m_useLimits = false;
    settingsChanged();
}

float HingeJoint::angle() const {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    return hinge ? glm::degrees(hinge->getHingeAngle()) : 0.0f;
}

std::unique_ptr<btTypedConstraint> HingeJoint::createConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) const {
    auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
    if (m_useLimits) hinge->setLimit(glm::radians(m_minAngle), glm::radians(m_maxAngle));
    return hinge;
}

} // namespace engine
