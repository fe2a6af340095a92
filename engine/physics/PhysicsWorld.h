#pragma once
// PhysicsWorld: the engine module that runs Bullet. It is made on first use (the first physics
// component that is enabled) and steps in every fixed step, after the fixedUpdate pass:
//
//   1. bring Bullet up to date: components enabled, disabled or changed since the last step
//      become, leave or rebuild Bullet objects; objects that game code moved are teleported
//   2. step listeners (vehicles, the walking character) prepare the step
//   3. Bullet steps (gravity -9.81, continuous collision for fast bodies)
//   4. dynamic bodies write their poses back to their transforms; listeners read the results
//   5. joints that felt more than their break force are broken and their components destroyed
//   6. trigger exits, trigger enters and collision enters are delivered, one per pair of
//      colliders, to every live component of both objects (and of the objects carrying their
//      bodies). A pair is reported once until it separates. A collider that leaves the world
//      ends its pairs quietly: nothing is reported to or about inactive or destroyed objects.
//
// Nothing runs inside Bullet's step but Bullet and the vehicles' suspension.

#include "ContactTracker.h"
#include "engine/core/Engine.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class Collider;
class Joint;
class Rigidbody;

namespace physics_detail {
struct Body;
struct BulletParts;
} // namespace physics_detail

/// Engine parts that take part in every physics step (vehicles, the walking character).
class PhysicsStepListener {
public:
    virtual ~PhysicsStepListener() = default;
    /// After Bullet has been brought up to date, before it steps.
    virtual void beforePhysicsStep(float /*dt*/) {}
    /// After the step and the write-back of poses, before callbacks.
    virtual void afterPhysicsStep(float /*dt*/) {}
    /// A body is leaving Bullet: drop anything that points at its Bullet object.
    virtual void physicsBodyRemoved(Rigidbody& /*body*/) {}
};

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

/// A line of the collider outlines, for the renderer's debug view.
struct DebugLine {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec3 colour{1.0f};
};

class PhysicsWorld : public EngineModule {
public:
    static constexpr float kGravity = -9.81f;

    /// The world of `engine`, made now if there is none yet.
    static PhysicsWorld& of(Engine& engine);
    /// The world of `engine`, or nullptr while nothing has used physics.
    static PhysicsWorld* find(Engine& engine);

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void fixedStep(double dt) override;
    void componentDestroyed(Component& component) override;

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& gravity);
    /// Bullet steps per fixed step (1 unless raised for a very fast game).
    int subSteps() const { return m_subSteps; }
    void setSubSteps(int subSteps);
    std::uint64_t stepCount() const { return m_stepCount; }

    /// The nearest solid collider along the ray (triggers too, if asked).
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 bool hitTriggers = false);
    /// How fast the body's surface slides along the solid things it touches after the last step,
    /// at the fastest of its contact points (m/s); 0 when it touches nothing. A car's wheels are
    /// rays, not contacts: only its body scraping along something counts.
    float slidingSpeed(const Rigidbody& body) const;
    /// Outlines of every collider, joints included.
    std::vector<DebugLine> debugLines();

    /// Brings Bullet up to date with component changes now (the step does it anyway).
    void syncPending();
    btDiscreteDynamicsWorld& bulletWorld();

    // Registration, for the components.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void addRigidbody(Rigidbody& body);
    void removeRigidbody(Rigidbody& body);
    void rigidbodyChanged(Rigidbody& body);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);
    void jointChanged(Joint& joint);
    void addStepListener(PhysicsStepListener& listener);
    void removeStepListener(PhysicsStepListener& listener);

    /// The enabled body a collider belongs to, as the world sees it now.
    Rigidbody* bodyFor(const Collider& collider) const;
    /// How many Bullet objects are in the world (for tests and benchmarks).
    std::size_t bulletObjectCount() const;

private:
    using Body = physics_detail::Body;

    Body& newBody();
    void deleteBody(Body& body);
    void placeCollider(Collider& collider);
    void unplaceCollider(Collider& collider);
    void rebuildRigidbody(Body& body);
    void addStandalone(Collider& collider, Rigidbody* owner);
    void releaseJointsOf(Rigidbody& body);
    void buildJoint(Joint& joint);
    void releaseJoint(Joint& joint);

    void prepareBodies();
    void writeBackBodies();
    void stopFastCompounds();
    void checkJoints();
    void refreshAttachments();
    void wakeBodiesTouching(const btCollisionObject& object);

    Engine& m_engine;
    std::unique_ptr<physics_detail::BulletParts> m_bullet;
    std::vector<std::unique_ptr<Body>> m_bodies;
    std::vector<Collider*> m_colliders;
    std::vector<Ref<Collider>> m_dirtyColliders;
    std::vector<Joint*> m_joints;
    std::vector<PhysicsStepListener*> m_listeners;
    ContactTracker m_contacts;
    bool m_isAttachmentDirty = false;
    int m_subSteps = 1;
    std::uint64_t m_stepCount = 0;
};

/// The collider outlines of the current engine's world (empty without one), for the renderer.
std::vector<DebugLine> physicsDebugLines();

} // namespace engine
