// Real drives on the stunt track: the geometry, the cars and Bullet, with no gameplay on top.
// A car held at full throttle must fly off the launch ramp and touch down where the level
// means it to, on its wheels.

#include "engine/physics/VehicleController.h"
#include "game/scenes/gameplay/LevelGeometry.h"
#include "game/scenes/gameplay/SharedTrack.h"
#include "game/scenes/gameplay/Vehicles.h"
#include "tests/support/TestEngine.h"

namespace {

using namespace game::scenes;

struct Jump {
    int ramp;
    int car;
    int level;
};

struct Flight {
    float touchDownZ = 0.0f; ///< where the wheels first met the ground after leaving the lip
    float targetNear = 0.0f;
    float targetFar = 0.0f;
    bool isUpright = false;
};

class TrackDriveTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Jump> {
protected:
    Flight fly(const Jump& jump) {
        engine::VehicleController* controller = nullptr;
        engine::GameObject* car = nullptr;
        LevelObjects level;
        const LevelDesign& design = levelDesigns()[static_cast<std::size_t>(jump.level)];
        loadFixture([&](engine::Scene& scene) {
            auto shared = buildSharedTrack(scene);
            for (int i = 0; i < static_cast<int>(shared.ramps.size()); ++i)
                shared.ramps[static_cast<std::size_t>(i)]->setActive(i == jump.ramp);
            level = buildLevelGeometry(scene, jump.level, design);
            auto cars = buildVehicles(scene, [&](int vehicleNo) { return vehicleNo == jump.car; });
            car = cars[static_cast<std::size_t>(jump.car)].root;
            controller = cars[static_cast<std::size_t>(jump.car)].controller;
            car->transform().setPosition(level.startPoint->transform().position());
            car->setActive(true);
        });
        controller->setThrottle(1.0f);
        Flight flight;
        flight.targetNear = design.targetStart;
        flight.targetFar = design.targetStart + design.targetLength;
        bool wasAirborne = false;
        for (int f = 0; f < 60 * 25 && flight.touchDownZ == 0.0f; ++f) {
            frame();
            const float z = car->transform().position().z;
            if (z > 1.0f && controller->groundedWheelCount() == 0) wasAirborne = true;
            if (wasAirborne && controller->groundedWheelCount() > 0) flight.touchDownZ = z;
        }
        frames(90);
        flight.isUpright = car->transform().up().y > 0.9f;
        return flight;
    }
};

// Level 0 is made for a first try: every car off the straight ramp lands in the target. Level 4's
// target lies beyond the straight ramp's reach: the kicker and the step get there.
INSTANTIATE_TEST_SUITE_P(Jumps, TrackDriveTest,
                         ::testing::Values(Jump{0, 0, 0}, Jump{0, 1, 0}, Jump{0, 2, 0}, Jump{0, 3, 0},
                                           Jump{0, 4, 0}, Jump{0, 5, 0}, Jump{0, 6, 0}, Jump{0, 7, 0},
                                           Jump{0, 8, 0}, Jump{1, 0, 3}, Jump{2, 0, 3}),
                         [](const ::testing::TestParamInfo<Jump>& jump) {
                             return "Ramp" + std::to_string(jump.param.ramp) + "Car" +
                                    std::to_string(jump.param.car) + "Level" +
                                    std::to_string(jump.param.level);
                         });

TEST_P(TrackDriveTest, FullThrottleOffTheRampLandsInTheTargetOnItsWheels) {
    const Flight flight = fly(GetParam());
    EXPECT_GE(flight.touchDownZ, flight.targetNear);
    EXPECT_LE(flight.touchDownZ, flight.targetFar);
    EXPECT_TRUE(flight.isUpright);
}

TEST_F(TrackDriveTest, TheStraightRampFallsShortOfTheLastLevelsTarget) {
    const Flight flight = fly({0, 0, 9});
    EXPECT_GT(flight.touchDownZ, 20.0f) << "it should still clear the gap";
    EXPECT_LT(flight.touchDownZ, flight.targetNear);
}

} // namespace
