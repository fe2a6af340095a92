#pragma once
// Rigidbody: puts its object under physics. Dynamic bodies are moved by Bullet, which writes their
// pose back to the object's transform after every step; kinematic bodies follow their transform
// and push dynamic bodies out of the way. The body's shape is made of the solid colliders on its
// object and on children without a body of their own.
//
// Units: metres, kilograms, seconds; velocities in m/s, angular velocities in rad/s (world axes).
// Values set before the body reaches the world (the first physics step after it is enabled) are
// kept and applied then.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <optional>

class btRigidBody;

namespace engine {

namespace physics_detail {
struct Body;
}

enum class ForceMode {
    Force,          ///< newtons, over the next step
    Acceleration,   ///< m/s², over the next step, whatever the mass
    Impulse,        ///< N·s, at once
    VelocityChange, ///< m/s, at once, whatever the mass
};

class Rigidbody : public Component {
    SD_COMPONENT(Rigidbody, Component)

public:
    Rigidbody() = default;
    explicit Rigidbody(float mass) { setMass(mass); }
    ~Rigidbody() override;

    float mass() const { return m_mass; }
    /// Kilograms; values below 1e-6 are raised to it.
    void setMass(float mass);
    bool isKinematic() const { return m_isKinematic; }
    void setIsKinematic(bool isKinematic);
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool useGravity);
    /// Linear drag: the velocity loses this fraction per second, roughly (0 = none).
    float drag() const { return m_drag; }
    void setDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float angularDrag);
    /// Continuous collision detection for fast motion (on by default): a fast body stops at the
    /// first surface in its path instead of passing through thin scenery between two steps.
    bool continuousCollision() const { return m_isContinuous; }
    void setContinuousCollision(bool continuous);
    /// Whether the body may fall asleep when it comes to rest (it saves work; on by default).
    bool isSleepingAllowed() const { return m_isSleepingAllowed; }
    void setSleepingAllowed(bool allowed);

    /// The centre of mass in the object's local space: worked out from the colliders unless set.
    glm::vec3 centerOfMass() const;
    void setCenterOfMass(const glm::vec3& localPoint);
    void resetCenterOfMass();

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& angularVelocity);
    /// World velocity of a world point moving with the body.
    glm::vec3 pointVelocity(const glm::vec3& worldPoint) const;

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    /// In the physics world now: enabled on an active object, and past its first step.
    bool isInWorld() const { return bulletBody() != nullptr; }

    void onEnable() override;
    void onDisable() override;

    /// The Bullet body, once in the world (for engine parts built on it, such as the vehicle).
    btRigidBody* bulletBody() const;
    /// Rises whenever the Bullet body is rebuilt, which may move its frame (a new centre of mass).
    std::uint32_t bodyGeneration() const;

private:
    friend class PhysicsWorld;
    void changed();

    float m_mass = 1.0f;
    bool m_isKinematic = false;
    bool m_useGravity = true;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_isContinuous = true;
    bool m_isSleepingAllowed = true;
    std::optional<glm::vec3> m_centerOfMass;

    // Kept while out of the world, applied when the body is made.
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_angularVelocity{0.0f};
    glm::vec3 m_pendingForce{0.0f};
    glm::vec3 m_pendingTorque{0.0f};

    bool m_isRegistered = false;
    physics_detail::Body* m_body = nullptr;
};

} // namespace engine
