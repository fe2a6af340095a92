#include "PlayerCar.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace game::state {

engine::GameObject* PlayerCar::current() { return s_record.get().car.get(); }

void PlayerCar::place(engine::GameObject& car) { s_record.get().car = &car; }

void PlayerCar::change(engine::GameObject& car) {
    s_record.get().car = &car;
    dropGone();
    engine::Debug::log("Player car changed to ", car.name());
    // A listener may subscribe others; those hear the next change.
    const auto subscriptions = s_record.get().subscriptions;
    for (const Subscription& s : subscriptions) {
        if (s.isOwned && !s.owner) continue;
        try {
            s.listener(car);
        } catch (const std::exception& ex) {
            engine::Debug::logError("Exception in a player car listener: ", ex.what());
        }
    }
}

void PlayerCar::onChanged(engine::Component& owner, Listener listener) {
    dropGone();
    s_record.get().subscriptions.push_back({engine::Ref<engine::Component>(&owner), true, std::move(listener)});
}

void PlayerCar::onChanged(Listener listener) {
    dropGone();
    s_record.get().subscriptions.push_back({{}, false, std::move(listener)});
}

std::size_t PlayerCar::listenerCount() {
    dropGone();
    return s_record.get().subscriptions.size();
}

void PlayerCar::dropGone() {
    std::erase_if(s_record.get().subscriptions, [](const Subscription& s) { return s.isOwned && !s.owner; });
}

} // namespace game::state
