#pragma once
// A fixed joint: holds the two bodies in the pose they had when it was made, until it breaks.

#include "Joint.h"

namespace engine {

class FixedJoint : public Joint {
    SD_COMPONENT(FixedJoint, Joint)

protected:
    std::unique_ptr<btTypedConstraint> createConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) const override;
};

} // namespace engine
