#pragma once
// Collider: the base of every collision shape on a scene object. A solid collider on an object
// with a Rigidbody, or on a child of one that has no body of its own, belongs to that body and
// moves with it; without a body it is static scenery. A trigger collider pushes nothing and
// reports onTriggerEnter / onTriggerExit instead.
//
// Colliders follow activation: one on an inactive object, or disabled, is out of the world.
// Changes made while in the world (size, trigger flag, material) take effect at the next step.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Rigidbody;
namespace physics_detail {
struct Body;
}

class Collider : public Component {
    SD_COMPONENT(Collider, Component)

public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return m_isTrigger; }
    void setIsTrigger(bool isTrigger);
    /// Offset of the shape from the object's origin, in the object's local space.
    const glm::vec3& center() const { return m_center; }
    void setCenter(const glm::vec3& center);
    /// Friction coefficient; Bullet multiplies the two of a contact.
    float friction() const { return m_friction; }
    void setFriction(float friction);
    /// Restitution, 0 (no bounce) to 1.
    float bounciness() const { return m_bounciness; }
    void setBounciness(float bounciness);

    /// The body this collider belongs to: the nearest enabled Rigidbody on this object or above it.
    Rigidbody* attachedRigidbody() const;
    /// In the physics world now (enabled on an active object, with a valid shape).
    bool isInWorld() const { return m_body != nullptr; }

    /// The shape's bounds in the object's local, unscaled space.
    virtual void localBounds(glm::vec3& min, glm::vec3& max) const = 0;
    /// A collider that moves itself (the walking character's capsule): a body of its own, never
    /// a part of a rigidbody's.
    virtual bool movesItself() const { return false; }

    void onEnable() override;
    void onDisable() override;

protected:
    /// Builds the Bullet shape at `scale` (the object's world scale, positive), without the centre
    /// offset; nullptr when the settings make no shape. `forMovingBody` asks for a shape a dynamic
    /// body can carry (a triangle mesh becomes its hull there).
    virtual std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale,
                                                          bool forMovingBody) const = 0;
    /// Subclasses call this when a setting that changes the shape changes.
    void shapeChanged();
    /// The Bullet object this collider is part of, while in the world.
    btCollisionObject* bulletObject() const;

private:
    friend class PhysicsWorld;

    bool m_isTrigger = false;
    glm::vec3 m_center{0.0f};
    float m_friction = 0.6f;
    float m_bounciness = 0.0f;

    // Placement, kept by PhysicsWorld.
    bool m_isRegistered = false;
    bool m_isDirty = false;
    std::unique_ptr<btCollisionShape> m_shape;
    physics_detail::Body* m_body = nullptr;
    int m_part = -1;
    Rigidbody* m_attachedBody = nullptr;
};

} // namespace engine
