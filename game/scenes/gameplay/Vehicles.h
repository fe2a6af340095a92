#pragma once
// The drivable cars of the gameplay scene, all inactive until the level places the chosen one.
// Only the cars a scene can put on the track are built: the chosen one, or the garage's.
// Each car: a body that dents, a cabin, four wheels, its chassis collider, and a chase camera.

#include "engine/core/Scene.h"

#include <glm/vec3.hpp>

#include <array>
#include <functional>
#include <vector>

namespace engine {
class VehicleController;
}
namespace game {
class CarBodyMesh;
}

namespace game::scenes {

struct VehicleObjects {
    engine::GameObject* root = nullptr;
    engine::VehicleController* controller = nullptr;
    engine::GameObject* camera = nullptr;
};

struct VehicleDesign;

/// Builds the cars whose numbers `isWanted` says; index = vehicle number, the others left empty
/// (no root).
std::vector<VehicleObjects> buildVehicles(engine::Scene& scene, const std::function<bool(int)>& isWanted);

/// Where a car's body box is centred in the car's own space.
glm::vec3 carBodyCentre(const VehicleDesign& design);
/// What a car looks like beyond its body: the glass cabin, the lamps, what its design wears and
/// the four wheels (a tyre and its rim each), made under `car`. The parts fixed on the body go to
/// `dents` (none for a body that does not dent), so a dent pushes them in with the metal.
/// Returns the wheels in the design's order.
std::array<engine::GameObject*, 4> buildCarLook(engine::Scene& scene, engine::GameObject& car,
                                                const VehicleDesign& design, CarBodyMesh* dents);
/// A car to look at, not to drive: vehicle `vehicleNo` (the nearest one for a number out of the
/// table) as it looks in play, standing on its tyres on `parent`'s floor, with no collider.
engine::GameObject& buildShowcaseCar(engine::Scene& scene, engine::GameObject& parent, int vehicleNo);

} // namespace game::scenes
