#pragma once
// CarBodyMesh: shows the dents. Copies the vehicle controller's deformable body into the mesh
// its renderer draws whenever the body has changed, so crashes are visible on the car. What it
// draws makes a dent read as one from a distance: the pushed-in metal wrinkles (the drawn
// displacement varies across the dent, with fresh normals), the paint there is scuffed darker,
// and the fittings on the body (the lamps) go in with the metal under them.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class VehicleController;
}

namespace game {

class CarBodyMesh : public engine::Behaviour {
    SD_COMPONENT(CarBodyMesh, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<engine::VehicleController>, vehicle, required);
    engine::MeshRef mesh;
    /// Objects fixed to the body (in the car's space, like the body): each moves with the body
    /// vertex nearest to it.
    SD_PROPERTY(std::vector<engine::Ref<engine::GameObject>>, fittings);
    /// How much the drawn dent varies across its area (0: drawn as the body is).
    SD_PROPERTY(float, wrinkle) = 0.9f;
    /// Displacement (m) at which the paint is scuffed the most, and the shade it then takes (it
    /// multiplies the paint).
    SD_PROPERTY(float, scuffDepth) = 0.08f;
    SD_PROPERTY(engine::Color, scuffShade){0.35f, 0.33f, 0.33f, 1.0f};

    void lateUpdate() override;

private:
    void rememberUndamaged();

    std::uint64_t m_shownVersion = ~std::uint64_t{0};
    std::vector<glm::vec3> m_rest;
    std::vector<glm::vec3> m_fittingsAt;
    std::vector<std::size_t> m_fittingVertex;
};

} // namespace game
