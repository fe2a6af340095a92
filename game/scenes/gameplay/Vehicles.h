#pragma once
// The drivable cars of the gameplay scene, all inactive until the level places the chosen one.
// Only the cars a scene can put on the track are built: the chosen one, or the garage's.
// Each car: a body that dents, a cabin, four wheels, its chassis collider, and a chase camera.

#include "engine/core/Scene.h"

#include <functional>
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

/// Builds the cars whose numbers `isWanted` says; index = vehicle number, the others left empty
/// (no root).
std::vector<VehicleObjects> buildVehicles(engine::Scene& scene, const std::function<bool(int)>& isWanted);

} // namespace game::scenes
