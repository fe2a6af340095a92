// The driving camera stays in the open: never under the ground below it, never inside the car.

#include "game/garage/ChaseCamera.h"
#include "tests/support/TestEngine.h"

#include "engine/physics/BoxCollider.h"

#include <glm/geometric.hpp>

namespace {

class ChaseCameraTest : public testing_support::EngineTest {};

TEST_F(ChaseCameraTest, KeepsClearOfTheGroundAndOfTheCar) {
    struct Case {
        const char* name;
        float distance;
        float height;
    };
    // A camera set to hang below the ground (as after a car dropped off a ledge), and one set so
    // close it would sit in the car.
    for (const Case& c : {Case{"below the ground", 8.0f, -6.0f}, Case{"in the car", 0.5f, 0.2f}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject* car = nullptr;
        engine::GameObject* camera = nullptr;
        loadFixture([&](engine::Scene& s) {
            auto& ground = s.createObject("Ground");
            ground.transform().setLocalPosition({0.0f, -1.0f, 0.0f});
            ground.addComponent<engine::BoxCollider>(glm::vec3(200.0f, 2.0f, 200.0f));
            car = &s.createObject("Car");
            car->transform().setLocalPosition({0.0f, 0.6f, 0.0f});
            car->addComponent<engine::BoxCollider>(glm::vec3(1.8f, 1.2f, 4.2f));
            camera = &s.createObject("Camera");
            auto& chase = camera->addComponent<game::ChaseCamera>();
            chase.target = car;
            chase.distance = c.distance;
            chase.height = c.height;
        });
        frames(30, 0.02);
        const glm::vec3 at = camera->transform().position();
        EXPECT_GE(at.y, 1.0f - 1e-3f) << "under the ground";
        EXPECT_GE(glm::length(at - car->transform().position()), 3.0f - 1e-3f) << "inside the car";
    }
}

} // namespace
