#include "VehicleFixtures.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestEngine.h"

#include <cmath>

using namespace engine;
using namespace physics_fixtures;

namespace {

class VehicleControllerTest : public testing_support::EngineTest {
protected:
    VehicleController* car = nullptr;

    /// A car standing on a large floor, settled on its wheels.
    void carOnFloor(const std::function<void(Scene&)>& more = {}) {
        loadFixture([&](Scene& s) {
            makeFloor(s, 3000.0f);
            car = &makeCar(s);
            if (more) more(s);
        });
        frames(25, 0.02);
    }
    Rigidbody& body() { return *car->getComponent<Rigidbody>(); }
};

TEST_F(VehicleControllerTest, AcceleratesOnFlatGroundAndReportsTheSpeedItTravelsAt) {
    carOnFloor();
    EXPECT_TRUE(car->areAllWheelsGrounded());
    EXPECT_NEAR(car->currentSpeed(), 0.0f, 0.5f);
    car->setThrottle(1.0f);
    float last = 0.0f;
    for (int second = 1; second <= 6; ++second) {
        const float zBefore = car->transform().position().z;
        float speedSum = 0.0f;
        for (int i = 0; i < 50; ++i) {
            frame(0.02);
            speedSum += car->currentSpeed();
            EXPECT_TRUE(car->areAllWheelsGrounded());
        }
        // The reported km/h matches the distance covered and the chassis velocity.
        const float travelled = car->transform().position().z - zBefore;
        EXPECT_NEAR(speedSum / 50.0f, travelled * 3.6f, 0.03f * travelled * 3.6f + 0.5f)
            << "second " << second;
        EXPECT_NEAR(car->currentSpeed(), glm::length(body().velocity()) * 3.6f, 0.5f);
        EXPECT_GT(car->currentSpeed(), last);
        last = car->currentSpeed();
    }
    // Quick but not absurd: past 100 km/h in six seconds, short of the top speed.
    EXPECT_GT(last, 100.0f);
    EXPECT_LT(last, 200.0f);
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.1f) << "straight on";
    EXPECT_GT(car->transform().up().y, 0.999f);
}

TEST_F(VehicleControllerTest, WritingTheSpeedSetsTheChassisSpeedAlongItsForwardAxis) {
    carOnFloor();
    // Turned to face +x and sliding sideways a little: only the forward part is replaced.
    car->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    frames(5, 0.02);
    body().setVelocity({0.0f, 0.0f, 2.0f});
    car->setCurrentSpeed(300.0f);
    EXPECT_EQ(car->currentSpeed(), 300.0f) << "read back as written";
    EXPECT_NEAR(body().velocity().x, 300.0f / 3.6f, 1e-3f);
    EXPECT_NEAR(body().velocity().z, 2.0f, 1e-3f);
    car->setCurrentSpeed(-20.0f);
    EXPECT_EQ(car->currentSpeed(), -20.0f);
    frame(0.02);
    EXPECT_NEAR(car->currentSpeed(), -20.0f, 0.5f) << "and the car keeps it";
}

TEST_F(VehicleControllerTest, TopSpeedCapsTheEngineAndAFasterCarSlowsBackToIt) {
    carOnFloor();
    car->setTopSpeed(60.0f);
    car->setThrottle(1.0f);
    float fastest = 0.0f;
    for (int i = 0; i < 500; ++i) {
        frame(0.02);
        fastest = std::max(fastest, car->currentSpeed());
    }
    EXPECT_LE(fastest, 60.5f);
    EXPECT_GT(car->currentSpeed(), 56.0f);

    // Pushed past it (a boost ending), the engine gives nothing until the car is back under it.
    car->setCurrentSpeed(120.0f);
    frames(50, 0.02);
    EXPECT_LT(car->currentSpeed(), 116.0f);
    frames(1000, 0.02);
    EXPECT_NEAR(car->currentSpeed(), 60.0f, 3.0f);
}

TEST_F(VehicleControllerTest, KeyboardDrivesSteersAndBrakes) {
    carOnFloor();
    car->readsKeyboard = true;
    auto& keys = engine().input();
    keys.pressKey(KeyCode::W);
    frames(150, 0.02);
    const float cruising = car->currentSpeed();
    EXPECT_GT(cruising, 40.0f);

    // D steers right: the car turns towards +x.
    keys.pressKey(KeyCode::D);
    frames(50, 0.02);
    keys.releaseKey(KeyCode::D);
    EXPECT_GT(car->transform().forward().x, 0.2f);
    EXPECT_GT(car->transform().up().y, 0.99f);

    // Off the throttle and on the brake: stopped within a couple of seconds, and it stays put.
    keys.releaseKey(KeyCode::W);
    keys.pressKey(KeyCode::Space);
    frames(150, 0.02);
    EXPECT_NEAR(car->currentSpeed(), 0.0f, 1.0f);
    keys.releaseKey(KeyCode::Space);

    // S from a standstill reverses, up to the reverse limit.
    keys.pressKey(KeyCode::S);
    frames(300, 0.02);
    EXPECT_LT(car->currentSpeed(), -20.0f);
    EXPECT_GT(car->currentSpeed(), -41.0f);
    EXPECT_LT(car->appliedInput().throttle, 0.0f);
}

TEST_F(VehicleControllerTest, FliesOffARampAndLandsOnASheetWithoutPassingThrough) {
    // At 200 km/h off an 8 m ramp onto ground with no thickness at all.
    loadFixture([&](Scene& s) {
        makeMeshObject(s, "Ground", sheetMesh(3000.0f));
        makeMeshObject(s, "Ramp", rampMesh(12.0f, 20.0f, 50.0f, 8.0f, 5.0f));
        car = &makeCar(s);
    });
    frames(20, 0.02);
    car->setThrottle(1.0f);
    car->setCurrentSpeed(200.0f);
    bool wasAirborne = false, landed = false;
    int airborneSteps = 0;
    float lowest = 0.0f;
    for (int i = 0; i < 400; ++i) {
        frame(0.02);
        const float z = car->transform().position().z;
        if (car->groundedWheelCount() == 0) {
            wasAirborne = true;
            ++airborneSteps;
            EXPECT_FALSE(car->areAllWheelsGrounded());
        }
        if (wasAirborne && car->areAllWheelsGrounded()) landed = true;
        if (z > 60.0f) lowest = std::min(lowest, car->transform().position().y);
    }
    EXPECT_TRUE(wasAirborne);
    EXPECT_GT(airborneSteps, 100) << "a jump of a few seconds";
    EXPECT_TRUE(landed);
    EXPECT_GT(lowest, -0.6f) << "the chassis never sank through the ground";
    EXPECT_NEAR(car->transform().position().y, 0.0f, 0.1f);
    EXPECT_GT(car->transform().up().y, 0.99f) << "back on its wheels";
    EXPECT_GT(car->currentSpeed(), 150.0f) << "and driving on";
}

TEST_F(VehicleControllerTest, ThinScenerySurvivesTheFastestHits) {
    // Triangles with no thickness: a barrier across the road hit at 200 km/h (1.1 m a step), and
    // ground met falling at 45 m/s (0.9 m a step, more than the chassis is tall).
    struct Case {
        const char* name;
        glm::vec3 start, velocity;
        std::function<bool(const glm::vec3&)> heldBack;
    };
    const Case cases[] = {
        {"barrier ahead",
         {0.0f, 0.0f, 0.0f},
         {0.0f, 0.0f, 200.0f / 3.6f},
         [](const glm::vec3& p) { return p.z < 30.0f; }},
        {"ground below",
         {0.0f, 100.0f, 0.0f},
         {0.0f, -45.0f, 0.0f},
         [](const glm::vec3& p) { return p.y > -1.0f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadFixture([&](Scene& s) {
            makeMeshObject(s, "Ground", sheetMesh(1000.0f));
            auto barrier =
                CollisionMesh::make({{-10, 0, 0}, {10, 0, 0}, {-10, 4, 0}, {10, 4, 0}}, {0, 1, 2, 1, 3, 2});
            makeMeshObject(s, "Barrier", barrier, {0.0f, 0.0f, 30.0f});
            car = &makeCar(s, c.start);
        });
        body().setVelocity(c.velocity);
        for (int i = 0; i < 100; ++i) {
            frame(0.02);
            ASSERT_TRUE(c.heldBack(car->transform().position())) << "step " << i;
        }
    }
}

TEST_F(VehicleControllerTest, AirControlPitchesAndRollsOnlyInTheAir) {
    carOnFloor();
    const glm::vec3 right = car->transform().right(), forward = car->transform().forward();
    car->setAirPitch(1.0f);
    car->setAirRoll(1.0f);
    frames(25, 0.02);
    EXPECT_NEAR(glm::length(body().angularVelocity()), 0.0f, 0.05f) << "no effect with wheels on the ground";

    // Lifted high into the air: nose down about the right axis, right side down about the forward one.
    body().setVelocity(glm::vec3(0.0f));
    car->transform().setPosition({0.0f, 60.0f, 0.0f});
    frames(2, 0.02);
    body().setAngularVelocity(glm::vec3(0.0f));
    frames(25, 0.02);
    const glm::vec3 spin = body().angularVelocity();
    EXPECT_GT(glm::dot(spin, right), 1.0f);
    EXPECT_LT(glm::dot(spin, forward), -1.0f);
    frames(50, 0.02);
    EXPECT_LE(std::fabs(glm::dot(body().angularVelocity(), car->transform().right())),
              car->tuning.maxAirSpin + 0.01f);

    // Let go: the spin dies down.
    car->setAirPitch(0.0f);
    car->setAirRoll(0.0f);
    const float before = glm::length(body().angularVelocity());
    frames(25, 0.02);
    EXPECT_LT(glm::length(body().angularVelocity()), before * 0.9f);
}

TEST_F(VehicleControllerTest, StrongCrashDentsTheBodyAndReportsAFeatherTouchDoesNot) {
    struct Case {
        const char* name;
        float kmh;
        bool dents;
    };
    for (const Case& c : {Case{"a feather touch", 3.0f, false}, Case{"a crash at 70 km/h", 70.0f, true}}) {
        SCOPED_TRACE(c.name);
        Recorder* seen = nullptr;
        carOnFloor([&](Scene& s) {
            auto& wall = s.createObject("Wall");
            wall.transform().setLocalPosition({0.0f, 2.0f, 2.8f}); // its face 20 cm ahead
            wall.addComponent<BoxCollider>(glm::vec3(10.0f, 4.0f, 1.0f));
        });
        seen = &car->gameObject().addComponent<Recorder>();
        std::vector<float> reports;
        car->crashReport = [&](float r) { reports.push_back(r); };
        const DeformableMesh before = car->bodyMesh;
        ASSERT_FALSE(before.empty());
        if (c.dents) car->transform().setPosition({0.0f, 0.0f, -15.0f});
        frames(2, 0.02);
        car->setCurrentSpeed(c.kmh);
        frames(100, 0.02);
        ASSERT_GE(seen->count("collision"), 1) << "the car reached the wall";
        std::size_t moved = 0;
        for (std::size_t i = 0; i < before.positions.size(); ++i)
            moved += glm::length(car->bodyMesh.positions[i] - before.positions[i]) > 1e-4f ? 1 : 0;
        if (!c.dents) {
            EXPECT_TRUE(reports.empty());
            EXPECT_EQ(moved, 0u);
            EXPECT_EQ(car->bodyMesh.version, before.version);
            continue;
        }
        // One crash, one report: vertex displacements x |relative velocity| / 600000. Each
        // moved vertex was displaced at least once, so the count is a whole number >= moved.
        ASSERT_EQ(reports.size(), 1u);
        const float speed = glm::length(seen->entries[0].collision.relativeVelocity);
        EXPECT_NEAR(speed, c.kmh / 3.6f, 2.0f);
        const float displacements = reports[0] * 600000.0f / speed;
        EXPECT_NEAR(displacements, std::round(displacements), std::max(0.05f, displacements * 1e-5f));
        EXPECT_GE(displacements, static_cast<float>(moved) - 0.5f);
        EXPECT_GT(moved, 100u);
        EXPECT_GT(car->bodyMesh.version, before.version);
        // The front took it: dented vertices are at the front, pushed backwards.
        for (std::size_t i = 0; i < before.positions.size(); ++i) {
            const glm::vec3 d = car->bodyMesh.positions[i] - before.positions[i];
            if (glm::length(d) <= 1e-4f) continue;
            EXPECT_GT(before.positions[i].z, 0.5f);
            EXPECT_LT(d.z, 0.0f);
            EXPECT_LE(glm::length(d), car->tuning.deformation.maxDepth + 1e-4f);
        }
    }
}

TEST_F(VehicleControllerTest, SwitchedOffOrDestroyedMidDriveTheCarLeavesNothingBehind) {
    carOnFloor();
    car->setThrottle(1.0f);
    frames(50, 0.02);
    // Parked cars in the garage are inactive until chosen.
    car->gameObject().setActive(false);
    frames(20, 0.02);
    EXPECT_FALSE(car->areAllWheelsGrounded());
    EXPECT_EQ(PhysicsWorld::find(engine())->bulletObjectCount(), 1u);
    car->gameObject().setActive(true);
    frames(20, 0.02);
    EXPECT_TRUE(car->areAllWheelsGrounded());
    EXPECT_GT(car->currentSpeed(), 20.0f) << "it carries on from where it was";

    // Only the body destroyed: the controller has nothing to drive, and says nothing about it.
    engine::destroy(&body());
    frames(20, 0.02);
    EXPECT_EQ(car->currentSpeed(), 0.0f);
    engine::destroy(&car->gameObject());
    frames(20, 0.02);
    EXPECT_EQ(PhysicsWorld::find(engine())->bulletObjectCount(), 1u);
}

TEST_F(VehicleControllerTest, WheelModelsFollowTheirWheels) {
    GameObject* wheel = nullptr;
    carOnFloor([&](Scene& s) { wheel = &s.createObject("WheelFL", GameObject::find("Car")); });
    car->wheelModels[0] = wheel;
    car->setThrottle(1.0f);
    frames(50, 0.02);
    const glm::vec3 local = car->transform().inverseTransformPoint(wheel->transform().position());
    EXPECT_NEAR(local.x, car->tuning.wheelPositions[0].x, 0.01f);
    EXPECT_NEAR(local.z, car->tuning.wheelPositions[0].z, 0.01f);
    EXPECT_NEAR(wheel->transform().position().y, car->tuning.wheelRadius, 0.05f)
        << "the tyre sits on the ground";
}

} // namespace
