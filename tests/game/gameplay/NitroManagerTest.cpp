/*
 * Checks that holding Q lifts a car's top speed and current speed from 200 to 300 and that letting
 * go brings the top speed back. build() settles a real car on a floor and hands it to the manager;
 * press() and release() change the key and run one frame, in which the manager reacts.
 */
#include "game/gameplay/NitroManager.h"

#include "CarFixture.h"

using namespace gameplay_testing;

namespace {

class NitroManagerTest : public GameplayTest {
protected:
    engine::VehicleController* car = nullptr;
    game::NitroManager* nitro = nullptr;

    void build() {
        startFixture([&](engine::Scene& s) {
            makeFloor(s);
            car = &makeRealCar(s, glm::vec3(0.0f));
            // Has to come before setCurrentCar(), which records the top speed that a release
            // returns to.
            car->setTopSpeed(200.0f);
            nitro = &s.createObject("Nitro").addComponent<game::NitroManager>();
        });
        frames(30, 0.02);
        nitro->setCurrentCar(car->gameObject());
    }
    void press() {
        engine().input().pressKey(engine::KeyCode::Q);
        frame(0.02);
    }
    void release() {
        engine().input().releaseKey(engine::KeyCode::Q);
        frame(0.02);
    }
};

TEST_F(NitroManagerTest, QBoostsOnceWhileHeldAndReleaseRestoresTheRecordedTopSpeed) {
    build();
    EXPECT_EQ(game::NitroManager::Instance.get().get(), nitro);
    EXPECT_EQ(log().countExact("max speed is :200"), 1);
    press();
    EXPECT_FLOAT_EQ(car->topSpeed(), 300.0f);
    EXPECT_NEAR(car->currentSpeed(), 300.0f, 0.5f);
    frames(100, 0.02); // held for two seconds
    EXPECT_FLOAT_EQ(car->topSpeed(), 300.0f);
    release();
    EXPECT_FLOAT_EQ(car->topSpeed(), 200.0f);
    EXPECT_EQ(log().countExact("Key up"), 1);
    // Two lines for the whole press, hold and release, not one for each of the 100 held frames.
    EXPECT_EQ(log().count("SPEED "), 2);
}

TEST_F(NitroManagerTest, RepeatedBoostsNeverCompound) {
    build();
    // If a press took the boosted 300 as its base, a later round would end above 200.
    for (int i = 0; i < 3; ++i) {
        press();
        EXPECT_FLOAT_EQ(car->topSpeed(), 300.0f);
        release();
        EXPECT_FLOAT_EQ(car->topSpeed(), 200.0f);
    }
}

} // namespace
