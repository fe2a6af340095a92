#include "PhysicsWorld.h"

#include "Collider.h"
#include "Joint.h"
#include "PhysicsBody.h"
#include "Rigidbody.h"
#include "SolidSweep.h"
#include "VehicleController.h"
#include "engine/core/Log.h"

#include <bullet/btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

// Sections: world and module | registration | placing colliders and bodies | joints |
// the step | queries

namespace engine {

using physics_detail::Body;
using physics_detail::BodyKind;
using physics_detail::Pose;
using physics_detail::toBt;
using physics_detail::toGlm;

namespace physics_detail {

// Pairs Bullet should look at: groups that meet, and never two parts of one body (a trigger on
// a car does not sense the car).
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // Both sides have to accept each other. Static (2) against kinematic, whose mask is 1 + 8
        // + 16 = 25, gives 2 & 25 = 0 and is dropped; static against dynamic passes, since 2 is in
        // 63 and 1 is in 17.
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const Body* bodyA = Body::of(static_cast<const btCollisionObject*>(a->m_clientObject));
        const Body* bodyB = Body::of(static_cast<const btCollisionObject*>(b->m_clientObject));
        return !bodyA || !bodyB || !bodyA->owner || bodyA->owner != bodyB->owner;
    }
};

// Bullet's pools start at 4096 contact manifolds and collision algorithms, each written through
// when the world is made: megabytes touched at every scene load for a world that holds a few
// hundred pairs. Smaller pools are enough for a level; past them Bullet allocates as it goes.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

struct BulletParts {
    BulletParts() { world.getPairCache()->setOverlapFilterCallback(&filter); }
    btDefaultCollisionConfiguration configuration{poolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
};

} // namespace physics_detail

namespace {

// Where a collider's shape sits in the world: its object's pose, moved by the scaled centre.
btTransform colliderTransform(const Collider& c, const Pose& objectPose) {
    // The centre is scaled in local axes and then turned: centre (0, 1, 0) at scale 2 on an object
    // turned 90 degrees about x gives an offset of (0, 0, 2).
    glm::vec3 offset = objectPose.rotation * (c.center() * c.transform().lossyScale());
    return btTransform(toBt(objectPose.rotation), toBt(objectPose.position + offset));
}

// Half the thinnest side of the shape's own bounding box, for example 0.5 for a 2 x 1 x 4 box. The
// sweep sizes derive from it.
float smallestHalfExtent(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    return std::min({half.x(), half.y(), half.z()});
}

float aabbVolume(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = hi - lo;
    // The floor keeps a flat shape from giving zero, since rebuildRigidbody() divides by the sum
    // of these volumes.
    return std::max(size.x() * size.y() * size.z(), 1e-9f);
}

// Bullet's damping takes away a fraction of the velocity per second; drag in the usual sense is
// a rate, so the fraction is 1 - e^-drag.
float dampingFor(float drag) {
    // Bullet multiplies velocity by (1 - damping)^dt, so this choice leaves e^(-drag * dt) of it.
    // Drag 0 gives 0, drag 1 gives about 0.632, and a negative drag is clamped to 0.
    return std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f);
}

void makeKinematic(btCollisionObject& object) {
    // Bullet marks a rigid body of zero mass static, so that flag has to go when the kinematic one
    // is set. Deactivation is turned off so that the object does not fall asleep while game code
    // moves it.
    object.setCollisionFlags((object.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    object.forceActivationState(DISABLE_DEACTIVATION);
}

class DebugLineCollector : public btIDebugDraw {
public:
    std::vector<DebugLine> lines;
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& colour) override {
        lines.push_back({toGlm(from), toGlm(to), toGlm(colour)});
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char* warning) override { Debug::logWarning("physics: ", warning); }
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { m_mode = mode; }
    int getDebugMode() const override { return m_mode; }

private:
    int m_mode = DBG_DrawWireframe | DBG_DrawConstraints;
};

// Triggers show in the debug view in a colour of their own.
const btVector3 kTriggerColour(0.2f, 0.9f, 0.9f);

} // namespace

// ---------------------------------------------------------------------------------------------
// World and module

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    if (auto* world = engine.module<PhysicsWorld>()) return *world;
    return engine.addModule<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::find(Engine& engine) {
    return engine.module<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld(Engine& engine) : m_engine(engine), m_bullet(std::make_unique<physics_detail::BulletParts>()) {
    m_bullet->world.setGravity(btVector3(0, kGravity, 0));
}

// Constraints go first because they refer to bodies, then the Bullet objects, and the collider
// shapes last because those objects point at them. Clearing m_isRegistered makes a later
// removeJoint() or removeCollider() return at once.
PhysicsWorld::~PhysicsWorld() {
    for (Joint* j : m_joints) {
        releaseJoint(*j);
        j->m_isRegistered = false;
    }
    for (Collider* c : m_colliders) {
        c->m_body = nullptr;
        c->m_isRegistered = false;
    }
    while (!m_bodies.empty())
        deleteBody(*m_bodies.back());
    for (Collider* c : m_colliders)
        c->m_shape.reset();
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
    return m_bullet->world;
}

glm::vec3 PhysicsWorld::gravity() const {
    return toGlm(m_bullet->world.getGravity());
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    m_bullet->world.setGravity(toBt(gravity));
    // Bullet itself passes a new world gravity on to active bodies only, so this loop reaches the
    // sleeping ones too; it does not wake them.
    for (auto& b : m_bodies)
        if (b->rigidbody && b->object && b->rigidbody->useGravity())
            static_cast<btRigidBody*>(b->object.get())->setGravity(toBt(gravity));
}

void PhysicsWorld::setSubSteps(int subSteps) {
    m_subSteps = std::clamp(subSteps, 1, 16);
}

float PhysicsWorld::slidingSpeed(const Rigidbody& body) const {
    const Body* self = body.m_body;
    if (!self || !self->isInBulletWorld || !self->object) return 0.0f;
    const auto* rb = static_cast<const btRigidBody*>(self->object.get());
    btDispatcher& dispatcher = m_bullet->dispatcher;
    float fastest = 0.0f;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == rb   ? m->getBody1()
                                         : m->getBody1() == rb ? m->getBody0()
                                                               : nullptr;
        const Body* otherBody = Body::of(other);
        if (!otherBody || physics_detail::isTriggerKind(otherBody->kind)) continue;
        const auto* otherRb = btRigidBody::upcast(other);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            if (point.getDistance() >= ContactTracker::kTouchDistance) continue;
            const btVector3 at = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            btVector3 relative = rb->getVelocityInLocalPoint(at - rb->getCenterOfMassPosition());
            if (otherRb) relative -= otherRb->getVelocityInLocalPoint(at - otherRb->getCenterOfMassPosition());
            const btVector3& normal = point.m_normalWorldOnB;
            const btVector3 along = relative - normal * relative.dot(normal);
            fastest = std::max(fastest, static_cast<float>(along.length()));
        }
    }
    return fastest;
}

std::size_t PhysicsWorld::bulletObjectCount() const {
    return static_cast<std::size_t>(m_bullet->world.getNumCollisionObjects());
}

void PhysicsWorld::componentDestroyed(Component& component) {
    if (auto* c = component.as<Collider>()) removeCollider(*c);
    if (auto* r = component.as<Rigidbody>()) removeRigidbody(*r);
    if (auto* j = component.as<Joint>()) removeJoint(*j);
    // The step listeners among components are the vehicles (each also leaves when disabled); by
    // class information, so no destroyed component pays for a dynamic_cast.
    if (auto* v = component.as<VehicleController>()) removeStepListener(*v);
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::addCollider(Collider& c) {
    if (c.m_isRegistered) return;
    c.m_isRegistered = true;
    m_colliders.push_back(&c);
    colliderChanged(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (!c.m_isRegistered) return;
    c.m_isRegistered = false;
    // Its entry may still wait in m_dirtyColliders; with both flags cleared syncPending() passes
    // over it.
    c.m_isDirty = false;
    unplaceCollider(c);
    m_contacts.forget(c);
    std::erase(m_colliders, &c);
}

void PhysicsWorld::colliderChanged(Collider& c) {
    // The dirty flag keeps a collider from being queued twice, so several changes between two
    // syncs cost one new shape.
    if (!c.m_isRegistered || c.m_isDirty) return;
    c.m_isDirty = true;
    m_dirtyColliders.emplace_back(&c);
}

// Only makes the record; the Bullet body comes from rebuildRigidbody() at the next sync. Colliders
// on this object or below it may now belong to this body, hence the attachment check.
void PhysicsWorld::addRigidbody(Rigidbody& rb) {
    if (rb.m_isRegistered) return;
    rb.m_isRegistered = true;
    Body& b = newBody();
    b.kind = rb.isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
    b.rigidbody = &rb;
    b.owner = &rb;
    rb.m_body = &b;
    m_isAttachmentDirty = true;
}

void PhysicsWorld::removeRigidbody(Rigidbody& rb) {
    if (!rb.m_isRegistered) return;
    rb.m_isRegistered = false;
    Body& b = *rb.m_body;
    if (auto* body = rb.bulletBody()) {
        rb.m_velocity = toGlm(body->getLinearVelocity());
        rb.m_angularVelocity = toGlm(body->getAngularVelocity());
    }
    // Copied because deleteBody() destroys the record. The shapes are let go only after that call,
    // as the Bullet body uses them until then.
    std::vector<Collider*> parts = b.parts;
    deleteBody(b);
    rb.m_body = nullptr;
    // Its colliders stay in the world as scenery (or join a body further up) from the next step.
    for (Collider* c : parts) {
        c->m_body = nullptr;
        c->m_part = -1;
        c->m_attachedBody = nullptr;
        c->m_shape.reset();
        colliderChanged(*c);
    }
    // Triggers that ride on this body are not among its parts; the attachment check finds them by
    // their outdated m_attachedBody.
    m_isAttachmentDirty = true;
}

void PhysicsWorld::rigidbodyChanged(Rigidbody& rb) {
    if (!rb.m_isRegistered) return;
    Body& b = *rb.m_body;
    BodyKind kind = rb.isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
    if (kind != b.kind) {
        // A moving body carries its meshes as hulls, a kinematic one as they are: re-make the shapes.
        b.kind = kind;
        for (Collider* c : std::vector<Collider*>(b.parts))
            colliderChanged(*c);
    }
    b.needsRebuild = true;
}

void PhysicsWorld::addJoint(Joint& joint) {
    if (joint.m_isRegistered) return;
    joint.m_isRegistered = true;
    m_joints.push_back(&joint);
}

void PhysicsWorld::removeJoint(Joint& joint) {
    if (!joint.m_isRegistered) return;
    joint.m_isRegistered = false;
    releaseJoint(joint);
    std::erase(m_joints, &joint);
}

void PhysicsWorld::jointChanged(Joint& joint) {
    // Only lets go: syncPending() builds any unbroken joint that has no constraint, from the poses
    // the bodies have by then, so a hinge's zero angle moves to that pose.
    releaseJoint(joint);
}

void PhysicsWorld::addStepListener(PhysicsStepListener& listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), &listener) == m_listeners.end())
        m_listeners.push_back(&listener);
}

void PhysicsWorld::removeStepListener(PhysicsStepListener& listener) {
    // Replaced by null rather than erased, since a listener may be removed while fixedStep() is
    // walking the list by index; the nulls are swept out after the last callback.
    std::replace(m_listeners.begin(), m_listeners.end(), &listener,
                 static_cast<PhysicsStepListener*>(nullptr));
}

Rigidbody* PhysicsWorld::bodyFor(const Collider& collider) const {
    if (collider.movesItself()) return nullptr;
    for (const GameObject* o = &collider.gameObject(); o; o = o->parent())
        for (const auto& component : o->components())
            if (auto* rb = component->as<Rigidbody>(); rb && rb->m_isRegistered) return rb;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Placing colliders and bodies

Body& PhysicsWorld::newBody() {
    // Held by pointer so that a record keeps its address while the vector grows; Bullet user
    // pointers and the components' m_body refer to it.
    m_bodies.push_back(std::make_unique<Body>());
    Body& b = *m_bodies.back();
    b.slot = m_bodies.size() - 1;
    return b;
}

// Joints and listeners are dealt with while the Bullet object still exists, and neighbours are
// woken while its contact manifolds can still be read. The object is destroyed before the compound
// it may point at. `b` itself is gone when this returns.
void PhysicsWorld::deleteBody(Body& b) {
    if (b.rigidbody) {
        releaseJointsOf(*b.rigidbody);
        if (b.object)
            for (std::size_t i = 0; i < m_listeners.size(); ++i)
                if (m_listeners[i]) m_listeners[i]->physicsBodyRemoved(*b.rigidbody);
    }
    if (b.object && b.isInBulletWorld) {
        wakeBodiesTouching(*b.object);
        if (auto* body = btRigidBody::upcast(b.object.get())) {
            m_bullet->world.removeRigidBody(body);
        } else {
            m_bullet->world.removeCollisionObject(b.object.get());
        }
    }
    b.isInBulletWorld = false;
    b.object.reset();
    b.compound.reset();
    const std::size_t slot = b.slot;
    // Fills the gap with the last record instead of shifting the rest: deleting slot 1 of 5 moves
    // the record in slot 4 to slot 1 and corrects its index.
    if (slot != m_bodies.size() - 1) {
        std::swap(m_bodies[slot], m_bodies.back());
        m_bodies[slot]->slot = slot;
    }
    m_bodies.pop_back();
}

void PhysicsWorld::wakeBodiesTouching(const btCollisionObject& object) {
    // Bodies resting on something that goes away or moves must not hang in the air asleep.
    // While a scene is torn down a manifold can still name an object already deleted; only
    // objects still in the world are touched.
    btDispatcher& dispatcher = m_bullet->dispatcher;
    std::vector<const btCollisionObject*> others;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == &object   ? m->getBody1()
                                         : m->getBody1() == &object ? m->getBody0()
                                                                    : nullptr;
        if (other) others.push_back(other);
    }
    if (others.empty()) return;
    const btCollisionObjectArray& live = m_bullet->world.getCollisionObjectArray();
    for (int i = 0; i < live.size(); ++i)
        if (std::find(others.begin(), others.end(), live[i]) != others.end() && !live[i]->isStaticOrKinematicObject())
            live[i]->activate(true);
}

void PhysicsWorld::refreshAttachments() {
    m_isAttachmentDirty = false;
    for (Collider* c : m_colliders)
        if (!c->m_body || bodyFor(*c) != c->m_attachedBody) colliderChanged(*c);
}

// Each stage relies on the one before: placing colliders fills the bodies' part lists, rebuilding
// turns those into Bullet bodies, and joints need their bodies in the Bullet world. Joints are
// tried last and again at each sync until they can be built.
void PhysicsWorld::syncPending() {
    if (m_isAttachmentDirty) refreshAttachments();
    std::vector<Ref<Collider>> dirty;
    // Swapped out first, so that a change queued during the loop goes to the next sync instead of
    // altering the list being walked.
    dirty.swap(m_dirtyColliders);
    for (auto& ref : dirty)
        if (Collider* c = ref.get(); c && c->m_isRegistered && c->m_isDirty) placeCollider(*c);
    for (auto& b : m_bodies)
        if (b->rigidbody && b->needsRebuild) rebuildRigidbody(*b);
    for (Joint* j : m_joints)
        if (!j->m_constraint && !j->m_isBroken) buildJoint(*j);
}

void PhysicsWorld::unplaceCollider(Collider& c) {
    Body* b = c.m_body;
    c.m_body = nullptr;
    c.m_part = -1;
    c.m_attachedBody = nullptr;
    if (b && b->collider == &c) {
        deleteBody(*b);
    } else if (b) {
        // Take the whole body out of Bullet until it is rebuilt without this part, so nothing
        // can reach the part's shape once it is gone.
        std::erase(b->parts, &c);
        auto* body = static_cast<btRigidBody*>(b->object.get());
        if (body) {
            if (b->isInBulletWorld) {
                wakeBodiesTouching(*body);
                m_bullet->world.removeRigidBody(body);
            }
            b->isInBulletWorld = false;
            releaseJointsOf(*b->rigidbody);
            // Stands in for the real shape, so that the Bullet body is not left pointing at a
            // compound or part that has been destroyed.
            if (!b->placeholder) b->placeholder = std::make_unique<btSphereShape>(0.1f);
            body->setCollisionShape(b->placeholder.get());
        }
        b->compound.reset();
        b->needsRebuild = true;
    }
    c.m_shape.reset();
}

void PhysicsWorld::placeCollider(Collider& c) {
    unplaceCollider(c);
    c.m_isDirty = false;
    Rigidbody* owner = bodyFor(c);
    const bool isCharacter = c.movesItself();
    const bool forMovingBody = owner && !owner->isKinematic() && !c.isTrigger();
    c.m_shape = c.createShape(physics_detail::shapeScale(c.transform()), forMovingBody);
    if (!c.m_shape) return;
    c.m_attachedBody = owner;
    if (isCharacter || c.isTrigger() || !owner) {
        addStandalone(c, owner);
        return;
    }
    Body& b = *owner->m_body;
    c.m_body = &b;
    c.m_part = static_cast<int>(b.parts.size());
    b.parts.push_back(&c);
    b.needsRebuild = true;
}

void PhysicsWorld::addStandalone(Collider& c, Rigidbody* owner) {
    Body& b = newBody();
    b.collider = &c;
    b.owner = owner;
    c.m_body = &b;
    const Transform& t = c.transform();
    b.seenWorld = physics_detail::worldPose(t);
    b.seenScale = physics_detail::shapeScale(t);
    const btTransform where = colliderTransform(c, b.seenWorld);

    if (c.movesItself()) {
        b.kind = BodyKind::Character;
    } else if (c.isTrigger()) {
        b.kind = owner ? BodyKind::MovingTrigger : BodyKind::StaticTrigger;
    } else {
        b.kind = BodyKind::Static;
    }

    if (isTriggerKind(b.kind)) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(c.m_shape.get());
        object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                  btCollisionObject::CF_STATIC_OBJECT);
        if (b.kind == BodyKind::MovingTrigger) {
            makeKinematic(*object);
        } else {
            object->forceActivationState(ISLAND_SLEEPING);
        }
        object->setCustomDebugColor(kTriggerColour);
        b.object = std::move(object);
    } else {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.m_shape.get(), btVector3(0, 0, 0));
        info.m_friction = c.friction();
        info.m_restitution = c.bounciness();
        auto body = std::make_unique<btRigidBody>(info);
        if (b.kind == BodyKind::Character) makeKinematic(*body);
        b.object = std::move(body);
    }
    b.object->setUserPointer(&b);
    b.object->setWorldTransform(where);
    const int group = physics_detail::groupOf(b.kind), mask = physics_detail::maskOf(b.kind);
    if (auto* body = btRigidBody::upcast(b.object.get())) {
        body->setInterpolationWorldTransform(where);
        m_bullet->world.addRigidBody(body, group, mask);
    } else {
        m_bullet->world.addCollisionObject(b.object.get(), group, mask);
    }
    b.isInBulletWorld = true;
    b.needsRebuild = false;
    ++b.generation;
}

namespace {

/// What a rigidbody's parts make for Bullet: the shape, its inertia, and the compound that owns
/// the shape when there is more than one part.
struct PartsShape {
    btCollisionShape* shape = nullptr;
    btVector3 inertia{0, 0, 0};
    std::unique_ptr<btCompoundShape> compound;
};

/// The parts around the centre of mass (their poses already moved there). A compound's inertia
/// sums the parts' own inertias, turned into the body's axes and moved to the centre of mass; its
/// largest part is the one the body's own sweep follows.
PartsShape shapeOfParts(Body& b, const std::vector<btCollisionShape*>& parts,
                        const std::vector<btTransform>& partPoses, const std::vector<float>& volumes,
                        float totalVolume, float mass) {
    PartsShape made;
    if (parts.size() == 1 && partPoses[0].getOrigin().length2() < 1e-12f &&
        partPoses[0].getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-5f) {
        // One shape centred on the centre of mass: Bullet takes it as it is, which is cheaper
        // than a compound and lets Bullet's own continuous collision work on it.
        made.shape = parts[0];
        made.shape->calculateLocalInertia(mass, made.inertia);
    } else if (!parts.empty()) {
        made.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
        float largest = -1.0f;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const btTransform& child = partPoses[i];
            btCollisionShape& part = *parts[i];
            made.compound->addChildShape(child, &part);
            const float partMass = mass * volumes[i] / totalVolume;
            btVector3 own;
            part.calculateLocalInertia(partMass, own);
            const btMatrix3x3& r = child.getBasis();
            btMatrix3x3 rotated = r.scaled(own) * r.transpose();
            const btVector3 d = child.getOrigin();
            const btScalar dd = d.dot(d);
            btMatrix3x3 shift(dd - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                              dd - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                              dd - d.z() * d.z());
            for (int row = 0; row < 3; ++row)
                sum[row] += rotated[row] + shift[row] * partMass;
            if (volumes[i] > largest) {
                largest = volumes[i];
                b.sweepCentre = child.getOrigin();
                b.sweepRadius = smallestHalfExtent(part) * 0.8f;
            }
        }
        made.inertia = btVector3(sum[0][0], sum[1][1], sum[2][2]);
        made.shape = made.compound.get();
    } else {
        // A body without colliders still moves; it just meets nothing.
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.1f);
        made.shape = b.placeholder.get();
        made.inertia = btVector3(1, 1, 1) * (mass * 0.1f);
    }
    return made;
}

/// The rigidbody's settings on its Bullet body: kinematic or not, sleeping, drag, gravity, and
/// the first part's friction and bounciness.
void applyRigidbodySettings(btRigidBody& body, const Rigidbody& rb, const Body& b) {
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    body.setCollisionFlags(flags);
    if (rb.isKinematic()) {
        makeKinematic(body);
    } else {
        body.forceActivationState(rb.isSleepingAllowed() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    }
    body.setDamping(dampingFor(rb.drag()), dampingFor(rb.angularDrag()));
    if (rb.useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    if (!b.parts.empty()) {
        body.setFriction(b.parts.front()->friction());
        body.setRestitution(b.parts.front()->bounciness());
    }
}

} // namespace

void PhysicsWorld::rebuildRigidbody(Body& b) {
    Rigidbody& rb = *b.rigidbody;
    auto* body = static_cast<btRigidBody*>(b.object.get());
    glm::vec3 linear = rb.m_velocity, angular = rb.m_angularVelocity;
    if (body) {
        linear = toGlm(body->getLinearVelocity());
        angular = toGlm(body->getAngularVelocity());
        if (b.isInBulletWorld) m_bullet->world.removeRigidBody(body);
        b.isInBulletWorld = false;
        releaseJointsOf(rb);
    }
    b.kind = rb.isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;

    // Each part's pose in the body object's frame.
    const Transform& t = rb.transform();
    const Pose objectPose = physics_detail::worldPose(t);
    const btTransform toObject = objectPose.toBt().inverse();
    std::vector<btTransform> partPoses;
    std::vector<btCollisionShape*> partShapes;
    std::vector<float> volumes;
    float totalVolume = 0.0f;
    glm::vec3 weightedCentre(0.0f);
    for (Collider* c : b.parts) {
        partPoses.push_back(toObject * colliderTransform(*c, physics_detail::worldPose(c->transform())));
        partShapes.push_back(c->m_shape.get());
        volumes.push_back(aabbVolume(*c->m_shape));
        totalVolume += volumes.back();
        weightedCentre += toGlm(partPoses.back().getOrigin()) * volumes.back();
    }
    if (rb.m_centerOfMass) {
        b.centerOfMass = *rb.m_centerOfMass;
    } else {
        b.centerOfMass = b.parts.empty() ? glm::vec3(0.0f) : weightedCentre / totalVolume;
    }

    // The shape sits around the centre of mass.
    const float mass = rb.isKinematic() ? 0.0f : rb.mass();
    b.sweepRadius = 0.0f;
    const btVector3 com = toBt(b.centerOfMass);
    for (auto& pose : partPoses)
        pose.setOrigin(pose.getOrigin() - com);
    PartsShape made = shapeOfParts(b, partShapes, partPoses, volumes, totalVolume, mass);
    btCollisionShape* shape = made.shape;

    if (!body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, made.inertia);
        b.object = std::make_unique<btRigidBody>(info);
        body = static_cast<btRigidBody*>(b.object.get());
        body->setUserPointer(&b);
    } else {
        body->setCollisionShape(shape);
        body->setMassProps(mass, made.inertia);
    }
    b.compound = std::move(made.compound);
    applyRigidbodySettings(*body, rb, b);

    // Bullet's own sweep, from the shape's smallest half extent: set for a compound as well, on
    // top of the body's sweep that follows its largest part.
    const bool isSwept = rb.continuousCollision() && !rb.isKinematic() && !b.parts.empty();
    body->setCcdMotionThreshold(0.0f);
    if (isSwept) {
        const float smallest = smallestHalfExtent(*shape);
        body->setCcdMotionThreshold(smallest * 0.5f);
        body->setCcdSweptSphereRadius(smallest * 0.8f);
    }
    b.sweepThreshold = b.sweepRadius * 0.6f;
    if (!isSwept) b.sweepRadius = 0.0f;

    const btTransform where = objectPose.toBt() * b.centerOfMassOffset();
    body->setWorldTransform(where);
    body->setInterpolationWorldTransform(where);
    b.seenLocal = {t.localPosition(), t.localRotation()};
    if (!rb.isKinematic()) {
        body->setLinearVelocity(toBt(linear));
        body->setAngularVelocity(toBt(angular));
        body->setInterpolationLinearVelocity(toBt(linear));
        body->setInterpolationAngularVelocity(toBt(angular));
    }
    const int group = b.parts.empty() ? 0 : physics_detail::groupOf(b.kind);
    const int mask = b.parts.empty() ? 0 : physics_detail::maskOf(b.kind);
    m_bullet->world.addRigidBody(body, group, mask);
    if (!rb.useGravity()) body->setGravity(btVector3(0, 0, 0));
    if (rb.m_pendingForce != glm::vec3(0.0f)) body->applyCentralForce(toBt(rb.m_pendingForce));
    if (rb.m_pendingTorque != glm::vec3(0.0f)) body->applyTorque(toBt(rb.m_pendingTorque));
    rb.m_pendingForce = rb.m_pendingTorque = glm::vec3(0.0f);
    body->activate(true);
    b.isInBulletWorld = true;
    b.needsRebuild = false;
    ++b.generation;
}

// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsWorld::releaseJoint(Joint& joint) {
    // The constraint leaves the world before it is destroyed, and the feedback goes after the
    // constraint that points at it.
    if (joint.m_constraint) m_bullet->world.removeConstraint(joint.m_constraint.get());
    joint.m_constraint.reset();
    joint.m_feedback.reset();
    joint.m_builtBodyA = joint.m_builtBodyB = nullptr;
}

// Goes by the bodies the constraint was built with, since the joint's own reference may read empty
// by then.
void PhysicsWorld::releaseJointsOf(Rigidbody& body) {
    for (Joint* j : m_joints)
        if (j->m_builtBodyA == &body || j->m_builtBodyB == &body) releaseJoint(*j);
}

// Returns quietly when a body is not in the Bullet world yet, since the next sync tries again.
// Mistakes in the setup are logged once per joint, guarded by m_isWaitingReported.
void PhysicsWorld::buildJoint(Joint& joint) {
    Rigidbody* a = joint.getComponent<Rigidbody>();
    if (!a) {
        if (!joint.m_isWaitingReported) {
            Debug::logError(joint.classInfo().name, " on '", joint.gameObject().name(),
                            "' needs a Rigidbody on the same object; it joins nothing");
            joint.m_isWaitingReported = true;
        }
        return;
    }
    btRigidBody* bodyA = a->bulletBody();
    if (!a->m_isRegistered || !bodyA || !a->m_body->isInBulletWorld) return;
    Rigidbody* connected = joint.connectedBody();
    btRigidBody* bodyB = &btTypedConstraint::getFixedBody();
    if (connected) {
        bodyB = connected->bulletBody();
        if (!connected->m_isRegistered || !bodyB || !connected->m_body->isInBulletWorld) return;
        if (connected == a) {
            if (!joint.m_isWaitingReported)
                Debug::logError(joint.classInfo().name, " on '", joint.gameObject().name(),
                                "' is connected to its own body; it joins nothing");
            joint.m_isWaitingReported = true;
            return;
        }
    }

    // The joint's frame in the world: at the anchor, its z axis along the joint's axis.
    const Transform& t = joint.transform();
    const glm::vec3 pivot = t.transformPoint(joint.anchor());
    glm::vec3 axis = t.rotation() * joint.localAxis();
    axis = glm::dot(axis, axis) > 1e-12f ? glm::normalize(axis) : glm::vec3(0, 0, 1);
    const glm::quat frameRotation = glm::quat(glm::vec3(0, 0, 1), axis);
    const btTransform jointFrame(toBt(frameRotation), toBt(pivot));
    // Both frames come from one world frame, so the present pose becomes the joint's rest pose,
    // with no error to correct and a hinge angle of zero.
    const btTransform frameA = bodyA->getWorldTransform().inverse() * jointFrame;
    const btTransform frameB = bodyB->getWorldTransform().inverse() * jointFrame;

    auto constraint = joint.createConstraint(*bodyA, *bodyB, frameA, frameB);
    joint.m_feedback = std::make_unique<btJointFeedback>();
    constraint->setJointFeedback(joint.m_feedback.get());
    constraint->enableFeedback(true);
    // Bullet asks whether to disable collisions between the two bodies, hence the negation.
    m_bullet->world.addConstraint(constraint.get(), !joint.enableCollision());
    joint.m_constraint = std::move(constraint);
    joint.m_builtBodyA = a;
    joint.m_builtBodyB = connected;
}

void PhysicsWorld::checkJoints() {
    for (Joint* j : std::vector<Joint*>(m_joints)) {
        if (!j->m_constraint || !j->m_feedback) continue;
        const btJointFeedback& fb = *j->m_feedback;
        const btRigidBody& a = j->m_constraint->getRigidBodyA();
        // The torque the joint itself holds, about its pivot rather than the body's centre.
        const btVector3 arm = toBt(j->transform().transformPoint(j->anchor())) - a.getCenterOfMassPosition();
        const float force = fb.m_appliedForceBodyA.length();
        // Bullet reports torque about the centre of mass: a force (0, 100, 0) at arm (2, 0, 0)
        // accounts for (0, 0, 200) of it, and only the rest is the joint's own.
        const float torque = (fb.m_appliedTorqueBodyA - arm.cross(fb.m_appliedForceBodyA)).length();
        // The default limit of infinity is not exceeded by any finite load. A constraint that
        // Bullet itself has disabled also counts as broken.
        if (force <= j->breakForce() && torque <= j->breakTorque() && j->m_constraint->isEnabled()) continue;
        Debug::log(j->classInfo().name, " on '", j->gameObject().name(), "' broke (", force, " N, ", torque,
                   " N m)");
        releaseJoint(*j);
        // Keeps syncPending() and onEnable() from building the joint again before it is destroyed.
        j->m_isBroken = true;
        m_engine.destroy(*j);
    }
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::prepareBodies() {
    std::vector<Collider*> rescaled;
    for (auto& owned : m_bodies) {
        Body& b = *owned;
        if (!b.isInBulletWorld) continue;
        if (b.rigidbody) {
            auto* body = static_cast<btRigidBody*>(b.object.get());
            const Transform& t = b.rigidbody->transform();
            const Pose local{t.localPosition(), t.localRotation()};
            if (!(local == b.seenLocal)) {
                // Game code moved the object: the body follows (a teleport for a dynamic body).
                const btTransform where = physics_detail::worldPose(t).toBt() * b.centerOfMassOffset();
                body->setWorldTransform(where);
                // Only a dynamic body has its interpolation transform moved along. A kinematic
                // one's stays behind, and from the difference Bullet works out the velocity with
                // which it pushes others.
                if (b.kind == BodyKind::Dynamic) {
                    body->setInterpolationWorldTransform(where);
                    body->activate(true);
                }
                b.seenLocal = local;
            }
            if (b.kind == BodyKind::Dynamic) {
                b.linearBefore = toGlm(body->getLinearVelocity());
                b.angularBefore = toGlm(body->getAngularVelocity());
                b.wasActive = body->isActive();
            }
            continue;
        }
        const Transform& t = b.collider->transform();
        if (physics_detail::shapeScale(t) != b.seenScale) {
            // Resized by game code (a pulsing prop): the shape is made again at the new size.
            rescaled.push_back(b.collider);
            continue;
        }
        const Pose pose = physics_detail::worldPose(t);
        if (pose == b.seenWorld) continue;
        b.object->setWorldTransform(colliderTransform(*b.collider, pose));
        m_bullet->world.updateSingleAabb(b.object.get());
        if (b.kind == BodyKind::Static) wakeBodiesTouching(*b.object);
        b.seenWorld = pose;
    }
    // Left until the loop is over, because placing a collider deletes and adds records in
    // m_bodies.
    for (Collider* c : rescaled)
        placeCollider(*c);
}

// Runs right after each sub-step: sweepStart was stored just before it, and the sphere is swept
// from there to where the body has ended up. With radius 0.4 and threshold 0.24, a motion of 1 m
// that hits at fraction 0.3 is cut back by 0.7 m.
void PhysicsWorld::stopFastCompounds() {
    constexpr int kSolid = physics_detail::kGroupStatic | physics_detail::kGroupDynamic |
                           physics_detail::kGroupKinematic | physics_detail::kGroupCharacter;
    for (auto& owned : m_bodies) {
        Body& b = *owned;
        if (b.sweepRadius <= 0.0f || !b.isInBulletWorld || !b.object->isActive()) continue;
        btTransform& t = b.object->getWorldTransform();
        const btVector3 end = t * b.sweepCentre;
        const btVector3 motion = end - b.sweepStart;
        if (motion.length2() <= b.sweepThreshold * b.sweepThreshold) continue;
        btSphereShape sphere(b.sweepRadius);
        physics_detail::SolidSweep sweep(b.object.get(), b.sweepStart, end, kSolid);
        m_bullet->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), b.sweepStart),
                                        btTransform(btQuaternion::getIdentity(), end), sweep);
        if (!sweep.hasHit() || sweep.m_closestHitFraction >= 1.0f) continue;
        // Stop at the surface, still moving: the next step's contact deals with the impact.
        t.setOrigin(t.getOrigin() + (b.sweepStart + motion * sweep.m_closestHitFraction - end));
        static_cast<btRigidBody*>(b.object.get())->setInterpolationWorldTransform(t);
    }
}

void PhysicsWorld::writeBackBodies() {
    for (auto& owned : m_bodies) {
        Body& b = *owned;
        if (b.kind != BodyKind::Dynamic || !b.isInBulletWorld) continue;
        auto* body = static_cast<btRigidBody*>(b.object.get());
        // A body that fell asleep during this step is still written once; after that its transform
        // is left alone.
        if (!body->isActive() && !b.wasActive) continue;
        // Undoes the centre of mass offset: with an offset of (0, 0.5, 0) and an unturned body at
        // y = 2, the object goes to y = 1.5.
        const btTransform objectFrame = body->getWorldTransform() * b.centerOfMassOffset().inverse();
        Transform& t = b.rigidbody->transform();
        physics_detail::setWorldPose(t, Pose::fromBt(objectFrame));
        b.seenLocal = {t.localPosition(), t.localRotation()};
    }
}

void PhysicsWorld::fixedStep(double dt) {
    if (!(dt > 0.0)) return;
    FrameTimer::Scope timed(FrameTimer::Part::Physics);
    syncPending();
    prepareBodies();
    const float step = static_cast<float>(dt);
    // Walked by index because a callback may add a listener, which can move the vector's storage,
    // or remove one, which leaves a null.
    for (std::size_t i = 0; i < m_listeners.size(); ++i)
        if (m_listeners[i]) m_listeners[i]->beforePhysicsStep(step);

    m_contacts.beginStep(++m_stepCount);
    const float sub = step / static_cast<float>(m_subSteps);
    for (int i = 0; i < m_subSteps; ++i) {
        for (auto& b : m_bodies)
            if (b->sweepRadius > 0.0f && b->isInBulletWorld)
                b->sweepStart = b->object->getWorldTransform() * b->sweepCentre;
        // With zero as the sub-step limit Bullet advances by exactly `sub` and keeps no remainder
        // of its own; a step of 0.02 s in 4 parts makes 0.005 s each.
        m_bullet->world.stepSimulation(sub, 0, sub);
        stopFastCompounds();
        // Scanned in each sub-step, so that a touch which begins and ends within one step can
        // still be seen.
        m_contacts.scan(m_bullet->dispatcher);
    }

    writeBackBodies();
    for (std::size_t i = 0; i < m_listeners.size(); ++i)
        if (m_listeners[i]) m_listeners[i]->afterPhysicsStep(step);
    std::erase(m_listeners, nullptr);
    checkJoints();
    m_contacts.endStep();
    // Comes last, so that whatever it calls finds the transforms written and broken joints let go.
    m_contacts.dispatch();
}

// ---------------------------------------------------------------------------------------------
// Queries

namespace {

struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    int shapeIndex = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Noted before the base class moves the closest fraction. For a compound of simple shapes
        // Bullet gives the child index as m_triangleIndex; a hit without shape info leaves -1, and
        // colliderFor() then has an answer only if the body has a single collider.
        if (result.m_hitFraction <= m_closestHitFraction)
            shapeIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

} // namespace

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, bool hitTriggers) {
    if (!(maxDistance > 0.0f) || !(glm::dot(direction, direction) > 1e-12f)) return false;
    // Takes in added and changed colliders. Objects merely moved through their transforms since
    // the last step are still hit at their old place, as prepareBodies() runs only in fixedStep().
    syncPending();
    const glm::vec3 dir = glm::normalize(direction);
    const btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    ClosestHit callback(from, to);
    // The dynamic group appears in the mask of every body kind, so the ray's own mask alone
    // decides which kinds it can hit.
    callback.m_collisionFilterGroup = physics_detail::kGroupDynamic;
    callback.m_collisionFilterMask =
        physics_detail::kGroupAllSolid | (hitTriggers ? physics_detail::kGroupAllTriggers : 0);
    m_bullet->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    const Body* body = Body::of(callback.m_collisionObject);
    hit.collider = body ? body->colliderFor(callback.shapeIndex) : nullptr;
    hit.rigidbody = body ? body->rigidbody : nullptr;
    hit.point = toGlm(callback.m_hitPointWorld);
    hit.normal = toGlm(callback.m_hitNormalWorld);
    // The ray is maxDistance long whatever the length of `direction`: a fraction of 0.25 with a
    // maxDistance of 20 gives 5.
    hit.distance = callback.m_closestHitFraction * maxDistance;
    return hit.collider != nullptr;
}

std::vector<DebugLine> PhysicsWorld::debugLines() {
    syncPending();
    DebugLineCollector collector;
    m_bullet->world.setDebugDrawer(&collector);
    m_bullet->world.debugDrawWorld();
    // The collector lives only in this call, so Bullet's pointer to it is cleared before
    // returning.
    m_bullet->world.setDebugDrawer(nullptr);
    // Moved explicitly, as a member of a local object would otherwise be copied.
    return std::move(collector.lines);
}

std::vector<DebugLine> physicsDebugLines() {
    Engine* engine = Engine::currentOrNull();
    PhysicsWorld* world = engine ? PhysicsWorld::find(*engine) : nullptr;
    return world ? world->debugLines() : std::vector<DebugLine>{};
}

} // namespace engine
