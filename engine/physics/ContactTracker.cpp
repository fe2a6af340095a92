/*
 * Turns the contact points left by each Bullet step into one event per pair of colliders, then
 * calls the hooks on both sides. The order is beginStep, scan after each Bullet step, endStep,
 * then dispatch, which must come before the next beginStep clears the queue. m_pairs carries over
 * between steps and tells a new touch from a continuing one; m_events holds just the current
 * step's news. Pairs are keyed by instance id, lower first, so the order in which Bullet names the
 * bodies does not matter.
 */
#include "ContactTracker.h"

#include "Collider.h"
#include "PhysicsBody.h"
#include "Rigidbody.h"
#include "engine/core/GameObject.h"

#include <bullet/BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <bullet/BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <bullet/BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace engine {

using physics_detail::Body;
using physics_detail::BodyKind;
using physics_detail::toGlm;

namespace {

// Velocity of a body's material at a world point just before the step: dynamic bodies from the
// velocities saved before the step (the solver has already stopped them), moving kinematic
// objects from the velocity Bullet gave them, scenery not at all.
glm::vec3 velocityAt(const Body& body, const btVector3& point) {
    switch (body.kind) {
    case BodyKind::Dynamic: {
        const auto* rb = static_cast<const btRigidBody*>(body.object.get());
        glm::vec3 arm = toGlm(point - rb->getCenterOfMassPosition());
        // Linear velocity plus spin times arm: a spin of (0, 0, 2) rad/s at arm (1, 0, 0) adds (0,
        // 2, 0) m/s.
        return body.linearBefore + glm::cross(body.angularBefore, arm);
    }
    case BodyKind::Kinematic:
    case BodyKind::Character: {
        const auto* rb = static_cast<const btRigidBody*>(body.object.get());
        // Bullet expects the point as an offset from the centre of mass, along world axes.
        return toGlm(rb->getVelocityInLocalPoint(point - rb->getCenterOfMassPosition()));
    }
    default:
        return glm::vec3(0.0f);
    }
}

// The objects whose components hear about a collider: its own, and the one carrying its body.
template <class Call> void deliver(Collider& receiver, const char* hook, Call&& call) {
    // The second target stays null when the body sits on the collider's own object, so that object
    // is not told twice.
    GameObject* targets[2] = {&receiver.gameObject(), nullptr};
    if (Rigidbody* body = receiver.attachedRigidbody(); body && &body->gameObject() != targets[0])
        targets[1] = &body->gameObject();
    for (GameObject* target : targets) {
        if (!target || !target->activeInHierarchy() || target->isDestroyPending()) continue;
        // A hook may add or remove components, so the loop runs over a copied list of Refs and
        // checks each one again just before its call.
        std::vector<Ref<Component>> components;
        components.reserve(target->components().size());
        for (const auto& c : target->components())
            components.emplace_back(c.get());
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled() || c->isDestroyPending()) continue;
            Component::invokeGuarded(*c, hook, [&] { call(*c); });
        }
    }
}

Collision collisionSeenBy(Collider& other, const glm::vec3& relativeVelocity,
                          std::vector<ContactPoint> contacts) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    // Always set, since Collision::transform dereferences it without a check.
    collision.gameObject = collision.rigidbody ? &collision.rigidbody->gameObject() : &other.gameObject();
    collision.relativeVelocity = relativeVelocity;
    collision.contacts = std::move(contacts);
    return collision;
}

} // namespace

Transform& Collision::transform() const {
    return gameObject->transform();
}

ContactTracker::Event ContactTracker::makeEvent(EventKind kind, const PairKey& key, Collider* a,
                                                Collider* b) {
    Event e;
    e.kind = kind;
    e.key = key;
    e.a = a;
    e.b = b;
    return e;
}

void ContactTracker::beginStep(std::uint64_t step) {
    // The step number marks the pairs seen from here on. It must differ from the previous one, or
    // endStep would take old pairs for current.
    m_step = step;
    m_events.clear();
}

void ContactTracker::scan(btDispatcher& dispatcher) {
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const Body* bodyA = Body::of(manifold->getBody0());
        const Body* bodyB = Body::of(manifold->getBody1());
        if (!bodyA || !bodyB) continue;
        const bool isTrigger = isTriggerKind(bodyA->kind) || isTriggerKind(bodyB->kind);
        // Solid pairs count as touching while still up to 1 cm apart, triggers only once they
        // overlap: a gap of 0.005 enters for a solid pair but not for a trigger.
        const float touch = isTrigger ? 0.0f : kTouchDistance;

        // Points of one manifold nearly always name one pair of colliders; look the pair up
        // again only when they do not.
        PairState* pair = nullptr;
        Event* entering = nullptr;
        Collider* lastA = nullptr;
        Collider* lastB = nullptr;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() >= touch) continue;
            Collider* a = bodyA->colliderFor(point.m_index0);
            Collider* b = bodyB->colliderFor(point.m_index1);
            if (!a || !b || a == b) continue;
            // With ids 9 and 4 the key becomes {4, 9} and the collider with id 4 is side A,
            // whichever body Bullet listed first.
            bool flipped = a->instanceId() > b->instanceId();
            if (a != lastA || b != lastB) {
                lastA = a;
                lastB = b;
                PairKey key = flipped ? PairKey{b->instanceId(), a->instanceId()}
                                      : PairKey{a->instanceId(), b->instanceId()};
                // The map does not move its entries when it grows, so the pointer taken here stays
                // valid through later insertions.
                auto [it, isNew] = m_pairs.try_emplace(key);
                pair = &it->second;
                entering = nullptr;
                if (isNew) {
                    pair->a = flipped ? b : a;
                    pair->b = flipped ? a : b;
                    pair->isTrigger = isTrigger;
                    m_events.push_back(
                        makeEvent(isTrigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, key,
                                  pair->a, pair->b));
                    // Points into m_events, which another push_back may reallocate; it is reset at
                    // each change of pair, before the next event is added.
                    entering = isTrigger ? nullptr : &m_events.back();
                } else if (pair->lastSeen != m_step && !isTrigger) {
                    entering = nullptr;
                }
                // Several scans share one step number, so a pair that touched in any of them
                // survives endStep.
                pair->lastSeen = m_step;
            }
            // Points are gathered only for a pair that began in this run of points, and at most 16
            // of them. Continuing pairs have no event to fill.
            if (!entering || entering->contacts.size() >= 16) continue;
            // The pair's A side is the collider with the lower id; Bullet's normal points at body 0.
            const btVector3 onA = point.getPositionWorldOnA(), onB = point.getPositionWorldOnB();
            const btVector3 mid = (onA + onB) * 0.5f;
            glm::vec3 normal = toGlm(point.m_normalWorldOnB);
            const Body* sideA = flipped ? bodyB : bodyA;
            const Body* sideB = flipped ? bodyA : bodyB;
            if (flipped) normal = -normal;
            // Both velocities are taken once, at the first point, and stand for the whole event.
            if (entering->contacts.empty()) {
                entering->velocityA = velocityAt(*sideA, mid);
                entering->velocityB = velocityAt(*sideB, mid);
            }
            entering->contacts.push_back({toGlm(mid), normal, point.getDistance(), pair->a, pair->b});
        }
    }
}

void ContactTracker::endStep() {
    std::vector<Event> exits;
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        if (it->second.lastSeen == m_step) {
            ++it;
            continue;
        }
        // A solid pair is dropped without an event, so touching again later counts as a new enter.
        if (it->second.isTrigger)
            exits.push_back(makeEvent(EventKind::TriggerExit, it->first, it->second.a, it->second.b));
        it = m_pairs.erase(it);
    }
    // Exits first, in a fixed order, then the enters in the order Bullet found them.
    std::sort(exits.begin(), exits.end(), [](const Event& x, const Event& y) {
        return x.key.a != y.key.a ? x.key.a < y.key.a : x.key.b < y.key.b;
    });
    // Moves trigger enters ahead of collision enters while keeping the order within each group.
    std::stable_partition(m_events.begin(), m_events.end(),
                          [](const Event& e) { return e.kind == EventKind::TriggerEnter; });
    m_events.insert(m_events.begin(), std::make_move_iterator(exits.begin()),
                    std::make_move_iterator(exits.end()));
}

void ContactTracker::dispatch() {
    std::vector<Event> events;
    // Taking the queue out first means hooks that reach this tracker cannot change the list being
    // walked.
    events.swap(m_events);
    for (Event& e : events) {
        switch (e.kind) {
        case EventKind::TriggerEnter:
        case EventKind::TriggerExit: {
            const bool isEnter = e.kind == EventKind::TriggerEnter;
            const char* hook = isEnter ? "onTriggerEnter" : "onTriggerExit";
            for (int side = 0; side < 2; ++side) {
                Collider* receiver = (side == 0 ? e.a : e.b).get();
                Collider* other = (side == 0 ? e.b : e.a).get();
                if (!receiver || !other) break;
                deliver(*receiver, hook, [&](Component& c) {
                    // Looked up again for each component, because an earlier hook may have
                    // destroyed the other collider.
                    if (Collider* o = (side == 0 ? e.b : e.a).get())
                        isEnter ? c.onTriggerEnter(*o) : c.onTriggerExit(*o);
                });
            }
            break;
        }
        case EventKind::CollisionEnter: {
            for (int side = 0; side < 2; ++side) {
                Collider* receiver = (side == 0 ? e.a : e.b).get();
                Collider* other = (side == 0 ? e.b : e.a).get();
                if (!receiver || !other) break;
                std::vector<ContactPoint> contacts = e.contacts;
                // Contacts are stored as side A sees them, so side B gets its own copy with
                // normals negated and colliders swapped.
                if (side == 1)
                    for (auto& p : contacts) {
                        p.normal = -p.normal;
                        std::swap(p.thisCollider, p.otherCollider);
                    }
                // Other minus receiver: with A at rest and B falling at (0, -5, 0), A is told (0,
                // -5, 0) and B is told (0, 5, 0).
                const glm::vec3 relative = side == 0 ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
                const Collision collision = collisionSeenBy(*other, relative, std::move(contacts));
                deliver(*receiver, "onCollisionEnter", [&](Component& c) {
                    if ((side == 0 ? e.b : e.a).get()) c.onCollisionEnter(collision);
                });
            }
            break;
        }
        }
    }
}

void ContactTracker::forget(const Collider& collider) {
    const std::uint64_t id = collider.instanceId();
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        if (it->first.a == id || it->first.b == id) {
            it = m_pairs.erase(it);
        } else {
            ++it;
        }
    }
    // Queued events stay in place but lose both Refs, which makes dispatch pass over them.
    for (Event& e : m_events)
        if (e.key.a == id || e.key.b == id) {
            e.a.reset();
            e.b.reset();
        }
}

} // namespace engine
