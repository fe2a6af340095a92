#pragma once
// The player's car, and the one event raised when it is replaced. Whatever follows the player's
// car (the objective panel's watch, the tutorial, the replay recorder, the cameras, the nitro,
// the damage report, the HUD's driving buttons) subscribes here, so a car handed over after the
// scene was built (the garage's) is followed exactly as the one the level started with.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessStatic.h"

#include <functional>
#include <vector>

namespace game::state {

class PlayerCar {
public:
    using Listener = std::function<void(engine::GameObject& car)>;

    /// The car in play; none before a level placed one (or while the player walks in the garage).
    static engine::GameObject* current();
    /// The car the level starts with: followers were built pointing at it, so nothing is raised.
    static void place(engine::GameObject& car);
    /// Another car replaces the player's car: it becomes current and every subscriber is called
    /// once, in the order they subscribed.
    static void change(engine::GameObject& car);

    /// Calls `listener` on every change for as long as `owner` lives (a follower subscribes with
    /// itself, so it stops hearing when its scene goes).
    static void onChanged(engine::Component& owner, Listener listener);
    /// Calls `listener` on every change until the engine ends (tools and checks that outlive scenes).
    static void onChanged(Listener listener);
    /// Subscribers still alive.
    static std::size_t listenerCount();

private:
    struct Subscription {
        engine::Ref<engine::Component> owner;
        bool isOwned = false;
        Listener listener;
    };
    struct Record {
        engine::Ref<engine::GameObject> car;
        std::vector<Subscription> subscriptions;
    };
    static void dropGone();
    inline static engine::ProcessStatic<Record> s_record;
};

} // namespace game::state
