#pragma once
// ContactTracker: turns Bullet's contact manifolds into trigger and collision callbacks. After
// each Bullet step it reads every manifold, keeps one entry per pair of touching colliders (Bullet
// may hold several manifolds and up to four points for one pair), and compares the pairs with
// those of the step before: new pairs are enters, vanished trigger pairs are exits. The callbacks
// are delivered afterwards, outside the step.

#include "Collision.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class btDispatcher;

namespace engine {

class Collider;

class ContactTracker {
public:
    /// Overlap, in metres, below which a solid pair counts as touching.
    static constexpr float kTouchDistance = 0.01f;

    void beginStep(std::uint64_t step);
    /// Reads the manifolds after one Bullet step (a fixed step may hold several).
    void scan(btDispatcher& dispatcher);
    /// Finds the pairs that separated during this step.
    void endStep();
    /// Calls the hooks of both sides of every pair that began or (for triggers) ended.
    void dispatch();

    /// A collider left the world: its pairs end without callbacks.
    void forget(const Collider& collider);
    std::size_t pairCount() const { return m_pairs.size(); }

private:
    struct PairKey {
        std::uint64_t a = 0, b = 0;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        std::size_t operator()(const PairKey& k) const {
            return std::hash<std::uint64_t>{}(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
        }
    };
    struct PairState {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool isTrigger = false;
        std::uint64_t lastSeen = 0;
    };
    enum class EventKind { TriggerExit, TriggerEnter, CollisionEnter };
    struct Event {
        EventKind kind = EventKind::TriggerEnter;
        PairKey key;
        Ref<Collider> a, b;
        /// Collision enters: velocities of the two sides at the contact, and the points as A sees them.
        glm::vec3 velocityA{0.0f}, velocityB{0.0f};
        std::vector<ContactPoint> contacts;
    };

    static Event makeEvent(EventKind kind, const PairKey& key, Collider* a, Collider* b);

    std::unordered_map<PairKey, PairState, PairKeyHash> m_pairs;
    std::vector<Event> m_events;
    std::uint64_t m_step = 0;
};

} // namespace engine
