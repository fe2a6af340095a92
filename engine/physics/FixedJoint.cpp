/*
 * Makes the Bullet constraint that locks the two joint frames together in position and rotation,
 * while the base class does everything else.
 */
#include "FixedJoint.h"

#include <bullet/BulletDynamics/ConstraintSolver/btFixedConstraint.h>

namespace engine {

std::unique_ptr<btTypedConstraint> FixedJoint::createConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) const {
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

} // namespace engine
