#pragma once
// One object in the Bullet world and what it stands for. Internal to the physics module.
//
// A Rigidbody is one Bullet rigid body whose shape is a compound of the solid colliders on its
// object and on children that have no body of their own. A collider without a body is a static
// Bullet body of its own. Trigger colliders and the walking character's capsule are objects of
// their own too, so that they never push anything.

#include "BulletConversions.h"

#include <bullet/BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <bullet/BulletCollision/CollisionShapes/btCompoundShape.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace engine::physics_detail {

enum class BodyKind { Dynamic, Kinematic, Static, StaticTrigger, MovingTrigger, Character };

// Collision groups. Each mask lists the groups a group meets; the table is symmetric.
enum CollisionGroup : int {
    kGroupDynamic = 1 << 0,
    kGroupStatic = 1 << 1,
    kGroupKinematic = 1 << 2,
    kGroupStaticTrigger = 1 << 3,
    kGroupMovingTrigger = 1 << 4,
    kGroupCharacter = 1 << 5,
};
inline constexpr int kGroupAllSolid = kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupCharacter;
inline constexpr int kGroupAllTriggers = kGroupStaticTrigger | kGroupMovingTrigger;

inline int groupOf(BodyKind kind) {
    switch (kind) {
    case BodyKind::Dynamic:
        return kGroupDynamic;
    case BodyKind::Kinematic:
        return kGroupKinematic;
    case BodyKind::Static:
        return kGroupStatic;
    case BodyKind::StaticTrigger:
        return kGroupStaticTrigger;
    case BodyKind::MovingTrigger:
        return kGroupMovingTrigger;
    case BodyKind::Character:
        return kGroupCharacter;
    }
    return 0;
}

inline int maskOf(BodyKind kind) {
    switch (kind) {
    case BodyKind::Dynamic:
        return kGroupAllSolid | kGroupAllTriggers;
    case BodyKind::Kinematic:
        return kGroupDynamic | kGroupAllTriggers;
    case BodyKind::Static:
        return kGroupDynamic | kGroupMovingTrigger;
    case BodyKind::StaticTrigger:
        return kGroupDynamic | kGroupKinematic | kGroupCharacter;
    case BodyKind::MovingTrigger:
        return kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupCharacter;
    case BodyKind::Character:
        return kGroupDynamic | kGroupAllTriggers;
    }
    return 0;
}

inline bool isTriggerKind(BodyKind kind) {
    return kind == BodyKind::StaticTrigger || kind == BodyKind::MovingTrigger;
}

struct Body {
    BodyKind kind = BodyKind::Static;
    /// The body component (Dynamic, Kinematic), or nullptr.
    Rigidbody* rigidbody = nullptr;
    /// The collider of a body of its own (Static, triggers, Character), or nullptr.
    Collider* collider = nullptr;
    /// The body component this object moves with: `rigidbody`, or a moving trigger's body.
    Rigidbody* owner = nullptr;

    std::unique_ptr<btCollisionObject> object;
    /// Rigid bodies: the compound of `parts`; child i is parts[i]'s shape.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;
    std::vector<Collider*> parts;

    /// Rigid bodies: the centre of mass in the body object's frame. Bullet's body frame sits there.
    glm::vec3 centerOfMass{0.0f};
    /// Rigid bodies: the local pose the object had when physics last wrote or read it; a
    /// different value means game code moved the object.
    Pose seenLocal;
    /// Standalone objects: the world pose and scale of the collider's object last applied.
    Pose seenWorld;
    glm::vec3 seenScale{1.0f};

    /// Velocities at the start of the current step (for the relative velocity of new contacts).
    glm::vec3 linearBefore{0.0f};
    glm::vec3 angularBefore{0.0f};
    bool wasActive = false;

    /// Compound bodies guard against tunnelling themselves (Bullet does it for convex shapes only):
    /// a sphere of `sweepRadius` at `sweepCentre` (body frame) is swept along each step's motion
    /// when it is longer than `sweepThreshold`, and the body stops at the first surface it meets.
    float sweepRadius = 0.0f;
    float sweepThreshold = 0.0f;
    btVector3 sweepCentre{0, 0, 0};
    btVector3 sweepStart{0, 0, 0};

    bool isInBulletWorld = false;
    bool needsRebuild = true;
    /// Rises each time the Bullet body is rebuilt (its frame may have moved).
    std::uint32_t generation = 0;
    std::size_t slot = 0;

    /// The collider a contact point names; `shapeIndex` is the child index inside a compound.
    Collider* colliderFor(int shapeIndex) const {
        if (collider) return collider;
        if (shapeIndex >= 0 && static_cast<std::size_t>(shapeIndex) < parts.size()) return parts[shapeIndex];
        return parts.size() == 1 ? parts[0] : nullptr;
    }
    btTransform centerOfMassOffset() const {
        return btTransform(btQuaternion::getIdentity(), toBt(centerOfMass));
    }

    static Body* of(const btCollisionObject* object) {
        return object ? static_cast<Body*>(object->getUserPointer()) : nullptr;
    }
};

} // namespace engine::physics_detail
