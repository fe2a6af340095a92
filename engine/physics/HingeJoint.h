#pragma once
// A hinge: the bodies turn about one axis through the anchor (a door, a swinging sign, a gate),
// optionally between two angles.

#include "Joint.h"

namespace engine {

class HingeJoint : public Joint {
    SD_COMPONENT(HingeJoint, Joint)

public:
    /// The hinge axis in this object's local space.
    const glm::vec3& axis() const { return m_axis; }
    void setAxis(const glm::vec3& axis);
    /// Limits in degrees from the pose the joint was made in; off until set.
    void setLimits(float minDegrees, float maxDegrees);
    void clearLimits();
    bool useLimits() const { return m_useLimits; }
    /// The hinge angle in degrees from the pose the joint was made in (0 when not in the world).
    float angle() const;

protected:
    std::unique_ptr<btTypedConstraint> createConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) const override;
    glm::vec3 localAxis() const override { return m_axis; }

private:
    glm::vec3 m_axis{1.0f, 0.0f, 0.0f};
    bool m_useLimits = false;
    float m_minAngle = 0.0f;
    float m_maxAngle = 0.0f;
};

} // namespace engine
