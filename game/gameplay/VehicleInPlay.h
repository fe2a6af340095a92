#pragma once
// The vehicle in play when it was picked somewhere other than the gameplay controller's own
// spawn, for example in the walk-around garage. The garage writes it when the player takes a
// vehicle; zones that need the vehicle in play read it here, without knowing about the garage.

#include "engine/core/GameObject.h"
#include "engine/core/ProcessStatic.h"

namespace game {

struct VehicleInPlay {
    /// Empty until a vehicle was picked in this scene's garage (or where the scene has none).
    inline static engine::ProcessStatic<engine::Ref<engine::GameObject>> picked;

    /// The picked vehicle, else `fallback` (the gameplay controller's own vehicle).
    static engine::GameObject* get(engine::GameObject* fallback) {
        engine::GameObject* vehicle = picked.get().get();
        return vehicle ? vehicle : fallback;
    }
};

} // namespace game
