#pragma once
// The drivable cars of the gameplay scene, all inactive until the level places the chosen one.
// Each car: a body that dents, a cabin, four wheels, its chassis collider, and a chase camera.

#include "engine/core/Scene.h"

#include <vector>

namespace engine {
class VehicleController;
}

namespace game::scenes {

struct VehicleObjects {
    engine::GameObject* root = nullptr;
    engine::VehicleController* controller = nullptr;
    engine::GameObject* camera = nullptr;
};

/// Builds every car; index = vehicle number.
std::vector<VehicleObjects> buildVehicles(engine::Scene& scene);

} // namespace game::scenes
