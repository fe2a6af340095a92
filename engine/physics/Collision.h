#pragma once
// What a collision callback is told: the other collider, the other body's scene object, how fast
// the two met and where they touch. Handed to onCollisionEnter by reference; the pointers in it
// are valid for the duration of the call only.

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    /// World position of the contact, halfway between the two surfaces.
    glm::vec3 point{0.0f};
    /// World normal pointing from the other collider towards this one.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// Distance between the surfaces; negative while they overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    /// The collider that was hit.
    Collider* collider = nullptr;
    /// The rigid body that collider belongs to, or nullptr for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The other body's scene object: the one carrying `rigidbody`, else the collider's own.
    GameObject* gameObject = nullptr;
    /// Velocity of the other object relative to this one at the contact, just before they met (m/s).
    glm::vec3 relativeVelocity{0.0f};
    /// Up to four points per pair of touching shapes.
    std::vector<ContactPoint> contacts;

    Transform& transform() const;
};

} // namespace engine
