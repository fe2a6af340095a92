#pragma once
// Joint: ties this object's Rigidbody to another body, or to the world when `connectedBody` is
// empty. A joint that feels more than `breakForce` newtons (or `breakTorque` N·m) in a step
// breaks: it lets go at once and its component is destroyed at the end of the frame, so a Ref to
// it reads empty from then on. Both limits are unlimited unless set.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <limits>
#include <memory>

class btRigidBody;
class btTransform;
class btTypedConstraint;
struct btJointFeedback;

namespace engine {

class Rigidbody;

class Joint : public Component {
    SD_COMPONENT(Joint, Component)

public:
    static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

    Joint();
    ~Joint() override;

    Rigidbody* connectedBody() const { return m_connectedBody.get(); }
    void setConnectedBody(Rigidbody* body);
    /// The joint's point in this object's local space.
    const glm::vec3& anchor() const { return m_anchor; }
    void setAnchor(const glm::vec3& anchor);
    float breakForce() const { return m_breakForce; }
    void setBreakForce(float newtons);
    float breakTorque() const { return m_breakTorque; }
    void setBreakTorque(float newtonMetres);
    /// Whether the two joined bodies still collide with each other (off by default).
    bool enableCollision() const { return m_enableCollision; }
    void setEnableCollision(bool enable);

    bool isBroken() const { return m_isBroken; }
    /// Force and torque the joint applied to this body in the last step.
    glm::vec3 currentForce() const;
    glm::vec3 currentTorque() const;

    void onEnable() override;
    void onDisable() override;

protected:
    /// Makes the Bullet constraint. `frameA` and `frameB` are the joint's frame (at the anchor,
    /// its z axis along the joint's axis) in each body's frame; `b` is Bullet's fixed body for a
    /// joint to the world.
    virtual std::unique_ptr<btTypedConstraint> createConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) const = 0;
    /// The joint's axis in this object's local space.
    virtual glm::vec3 localAxis() const { return {1.0f, 0.0f, 0.0f}; }
    void settingsChanged();
    btTypedConstraint* constraint() const { return m_constraint.get(); }

private:
    friend class PhysicsWorld;

    Ref<Rigidbody> m_connectedBody;
    glm::vec3 m_anchor{0.0f};
    float m_breakForce = kUnbreakable;
    float m_breakTorque = kUnbreakable;
    bool m_enableCollision = false;
    bool m_isBroken = false;

    bool m_isRegistered = false;
    bool m_isWaitingReported = false;
    std::unique_ptr<btTypedConstraint> m_constraint;
    std::unique_ptr<btJointFeedback> m_feedback;
    Rigidbody* m_builtBodyA = nullptr;
    Rigidbody* m_builtBodyB = nullptr;
};

} // namespace engine
