// Real drives on the stunt track: the geometry, the cars and Bullet, with no gameplay on top.

#include "game/scenes/gameplay/LevelGeometry.h"
#include "game/scenes/gameplay/SharedTrack.h"
#include "game/scenes/gameplay/TrackLayout.h"
#include "game/scenes/gameplay/Vehicles.h"
#include "tests/support/TestEngine.h"

#include "engine/physics/VehicleController.h"

#include <cstdio>

namespace {

using namespace game::scenes;

class TrackDriveTest : public testing_support::EngineTest, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(All, TrackDriveTest, ::testing::Range(0, 18));

TEST_P(TrackDriveTest, Probe) {
    const int ramp = GetParam() / 6, car = (GetParam() / 2) % 3, levelNo = (GetParam() % 2) * 9;
            {
                engine::VehicleController* controller = nullptr;
                engine::GameObject* root = nullptr;
                LevelObjects level;
                loadFixture([&](engine::Scene& scene) {
                    auto shared = buildSharedTrack(scene);
                    for (int i = 0; i < 3; ++i) shared.ramps[static_cast<std::size_t>(i)]->setActive(i == ramp);
                    level = buildLevelGeometry(scene, levelNo, levelDesigns()[static_cast<std::size_t>(levelNo)]);
                    auto cars = buildVehicles(scene);
                    root = cars[static_cast<std::size_t>(car)].root;
                    controller = cars[static_cast<std::size_t>(car)].controller;
                    root->transform().setPosition(level.startPoint->transform().position());
                    root->transform().setRotation(level.startPoint->transform().rotation());
                    root->setActive(true);
                });
                controller->setThrottle(1.0f);
                bool wasAirborne = false;
                float lipSpeed = 0, maxY = 0;
                glm::vec3 land{0};
                for (int f = 0; f < 60 * 14; ++f) {
                    frame();
                    const glm::vec3 p = root->transform().position();
                    if (p.z < 0.5f) lipSpeed = controller->currentSpeed();
                    if (p.z > 1.0f) maxY = std::max(maxY, p.y);
                    if (p.z > 1.0f && controller->groundedWheelCount() == 0) wasAirborne = true;
                    if (wasAirborne && controller->groundedWheelCount() > 0 && land.z == 0) land = p;
                }
                const glm::vec3 p = root->transform().position();
                std::printf("ramp %d car %d level %d: lip %.0f km/h, top %.1f, landed (%.1f %.1f %.1f), target %.1f..%.1f, end (%.1f %.1f %.1f) up %.2f\n",
                            ramp, car, levelNo, lipSpeed, maxY, land.x, land.y, land.z,
                            level.firstPoint->transform().position().z,
                            level.firstPoint->transform().position().z + levelDesigns()[levelNo].targetLength, p.x, p.y, p.z,
                            root->transform().up().y);
            }
}

} // namespace
