#pragma once
// CarBodyMesh: shows the dents. Copies the vehicle controller's deformable body into the mesh
// its renderer draws whenever the body has changed, so crashes are visible on the car.

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <cstdint>

namespace engine {
class VehicleController;
}

namespace game {

class CarBodyMesh : public engine::Behaviour {
    SD_COMPONENT(CarBodyMesh, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t);

    engine::Ref<engine::VehicleController> vehicle;
    engine::MeshRef mesh;

    void lateUpdate() override;

private:
    std::uint64_t m_shownVersion = ~std::uint64_t{0};
};

} // namespace game
