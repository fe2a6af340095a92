#pragma once
// A car as the game's scenes build one, and ramps to drive it off.

#include "PhysicsFixtures.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/VehicleController.h"

namespace physics_fixtures {

/// A car at `position` facing +z: body on the root, chassis box on a child, both tagged "PlayerCar".
inline engine::VehicleController& makeCar(engine::Scene& s, const glm::vec3& position = glm::vec3(0.0f)) {
    auto& car = s.createObject("Car");
    car.setTag("PlayerCar");
    car.transform().setLocalPosition(position);
    car.addComponent<engine::Rigidbody>(1200.0f);
    auto& chassis = s.createObject("Chassis", &car);
    chassis.setTag("PlayerCar");
    chassis.addComponent<engine::BoxCollider>(glm::vec3(1.8f, 0.7f, 4.2f), glm::vec3(0.0f, 0.75f, 0.0f));
    auto& controller = car.addComponent<engine::VehicleController>();
    controller.readsKeyboard = false;
    return controller;
}

/// A wedge of triangles (no thickness) `width` wide, rising from height 0 at z = `start` to
/// `height` at z = `end`, with a flat top beyond it of `topLength`.
inline std::shared_ptr<const engine::CollisionMesh> rampMesh(float width, float start, float end,
                                                             float height, float topLength = 0.0f) {
    const float h = width * 0.5f;
    std::vector<glm::vec3> v = {{-h, 0, start},
                                {h, 0, start},
                                {-h, height, end},
                                {h, height, end},
                                {-h, height, end + topLength},
                                {h, height, end + topLength}};
    std::vector<std::uint32_t> i = {0, 2, 1, 1, 2, 3};
    if (topLength > 0.0f) i.insert(i.end(), {2, 4, 3, 3, 4, 5});
    return engine::CollisionMesh::make(std::move(v), std::move(i), "ramp");
}

/// A flat square of two triangles at height 0, `size` across around the origin: ground with no
/// thickness at all, the hardest thing not to fall through.
inline std::shared_ptr<const engine::CollisionMesh> sheetMesh(float size) {
    const float h = size * 0.5f;
    return engine::CollisionMesh::make({{-h, 0, -h}, {h, 0, -h}, {-h, 0, h}, {h, 0, h}}, {0, 2, 1, 1, 2, 3},
                                       "sheet");
}

inline engine::GameObject& makeMeshObject(engine::Scene& s, const std::string& name,
                                          std::shared_ptr<const engine::CollisionMesh> mesh,
                                          const glm::vec3& position = glm::vec3(0.0f)) {
    auto& o = s.createObject(name);
    o.transform().setLocalPosition(position);
    o.addComponent<engine::MeshCollider>(std::move(mesh));
    return o;
}

} // namespace physics_fixtures
