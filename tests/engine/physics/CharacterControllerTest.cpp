/*
 * Walks a character across floors, walls, ramps, steps and trigger zones and checks where it ends
 * up. Each test builds its scene through walkerOnFloor, then drives the walker by keys, mouse or
 * setWalkInput and steps frames of fixed length, so the expected distances follow from the walking
 * speed of 3 m/s.
 */
#include "engine/physics/CharacterController.h"

#include "VehicleFixtures.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace physics_fixtures;

namespace {

class CharacterControllerTest : public testing_support::EngineTest {
protected:
    // Replaced by every walkerOnFloor call; the ramp test makes two, so a copy must not be kept
    // from one to the next.
    CharacterController* walker = nullptr;

    /// The walking character on a floor, facing +z, plus whatever the test adds.
    void walkerOnFloor(const std::function<void(Scene&)>& more = {}) {
        loadFixture([&](Scene& s) {
            makeFloor(s);
            auto& player = s.createObject("Player");
            player.setTag("Player");
            walker = &player.addComponent<CharacterController>();
            // The default argument is an empty function, and calling one of those throws.
            if (more) more(s);
        });
        // Gives the walker 0.2 s to settle before a test moves it or reads its position.
        frames(10, 0.02);
    }
    glm::vec3 position() const { return walker->transform().position(); }
};

TEST_F(CharacterControllerTest, WalksOnTheFloorAndIsStoppedByAWall) {
    walkerOnFloor([](Scene& s) {
        auto& wall = s.createObject("Wall");
        wall.transform().setLocalPosition({0.0f, 1.5f, 5.0f});
        wall.addComponent<BoxCollider>(glm::vec3(10.0f, 3.0f, 0.5f));
    });
    EXPECT_TRUE(walker->isGrounded());
    EXPECT_NEAR(position().y, 0.0f, 0.05f);

    engine().input().pressKey(KeyCode::W);
    frames(50, 0.02);
    EXPECT_NEAR(position().z, 3.0f, 0.1f) << "walking at 3 m/s";
    // Three more seconds would take an unhindered walker to about z = 12, so only the wall can
    // hold it back.
    frames(150, 0.02);
    // The wall's face is at z = 4.75; the capsule's radius keeps it 0.3 m short of it.
    EXPECT_NEAR(position().z, 4.45f, 0.05f);
    EXPECT_NEAR(position().x, 0.0f, 0.01f);
    EXPECT_NEAR(position().y, 0.0f, 0.05f);
    EXPECT_TRUE(walker->collisionFlags() & kCollidedSides);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
    walkerOnFloor([](Scene& s) {
        auto& wall = s.createObject("Wall");
        wall.transform().setLocalPosition({0.0f, 1.5f, 2.0f});
        wall.addComponent<BoxCollider>(glm::vec3(20.0f, 3.0f, 0.5f));
    });
    // Half way between +z and +x, the walk splits into about 2.1 m/s along each axis. Two seconds
    // of unhindered sliding would give x = 4.2, so the 2.5 asked for below leaves room for some
    // loss.
    walker->transform().setRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    walker->setWalkInput(1.0f, 0.0f);
    frames(100, 0.02);
    // The wall's near face is at z = 2 - 0.25 = 1.75, and the 0.3 m radius stops the walker near
    // 1.45.
    EXPECT_LT(position().z, 1.5f);
    EXPECT_GT(position().x, 2.5f) << "the sideways part of the walk carries on along the wall";
}

TEST_F(CharacterControllerTest, ClimbsAWalkableRampButNotASteepOne) {
    struct Case {
        const char* name;
        float height; // over 10 m of run
        bool climbs;
    };
    // The angles follow from the height over the 10 m run: atan(3 / 10) is about 17 degrees,
    // atan(20 / 10) about 63.
    for (const Case& c : {Case{"a 17 degree ramp", 3.0f, true}, Case{"a 63 degree slope", 20.0f, false}}) {
        SCOPED_TRACE(c.name);
        walkerOnFloor(
            [&](Scene& s) { makeMeshObject(s, "Ramp", rampMesh(6.0f, 2.0f, 12.0f, c.height, 20.0f)); });
        walker->setWalkInput(1.0f, 0.0f);
        // Six seconds are worth 18 m on the flat, enough to get past the ramp's end at z = 12.
        frames(300, 0.02);
        if (c.climbs) {
            EXPECT_GT(position().z, 12.0f) << "up and onto the top";
            EXPECT_NEAR(position().y, c.height, 0.1f);
            EXPECT_TRUE(walker->isGrounded());
        } else {
            EXPECT_LT(position().z, 3.0f);
            EXPECT_LT(position().y, 1.0f);
        }
    }
}

TEST_F(CharacterControllerTest, StepsUpOntoALowLedgeAndDownAgain) {
    walkerOnFloor([](Scene& s) {
        auto& step = s.createObject("Step");
        // A box 0.2 m high centred at y = 0.1 has its top at 0.2, and it covers z from 2 to 4.
        step.transform().setLocalPosition({0.0f, 0.1f, 3.0f});
        step.addComponent<BoxCollider>(glm::vec3(4.0f, 0.2f, 2.0f));
    });
    walker->setWalkInput(1.0f, 0.0f);
    // One second brings the walker to about z = 3, the middle of the step; the next takes it to
    // about z = 6, beyond it.
    frames(50, 0.02);
    EXPECT_NEAR(position().y, 0.2f, 0.03f) << "up the 20 cm step";
    frames(50, 0.02);
    EXPECT_NEAR(position().y, 0.0f, 0.03f) << "and down off its far side";
    EXPECT_TRUE(walker->isGrounded());
}

TEST_F(CharacterControllerTest, EntersAndLeavesTriggerZonesAsPlayer) {
    GameObject* bay = nullptr;
    walkerOnFloor([&](Scene& s) {
        bay = &s.createObject("Bay");
        bay->transform().setLocalPosition({0.0f, 1.0f, 4.0f});
        bay->addComponent<BoxCollider>(glm::vec3(3.0f, 2.0f, 2.0f)).setIsTrigger(true);
        bay->addComponent<Recorder>();
    });
    walker->gameObject().addComponent<Recorder>();
    walker->setWalkInput(1.0f, 0.0f);
    frames(150, 0.02); // through the bay and out beyond it
    auto* log = bay->getComponent<Recorder>();
    // The bay covers z from 3 to 5. Time spent inside it must add no entries between the enter and
    // the exit.
    ASSERT_EQ(log->entries.size(), 2u);
    EXPECT_EQ(log->entries[0].what, "enter");
    EXPECT_EQ(log->entries[0].otherTag, "Player");
    EXPECT_EQ(log->entries[1].what, "exit");
    EXPECT_EQ(walker->gameObject().getComponent<Recorder>()->count("enter"), 1);
    EXPECT_GT(position().z, 6.0f) << "a trigger does not stop the walk";
}

TEST_F(CharacterControllerTest, TurnsWithKeysAndWithTheMouseWhileItsRightButtonIsHeld) {
    walkerOnFloor();
    auto& input = engine().input();
    input.pressKey(KeyCode::D);
    frames(30, 1.0 / 60.0); // half a second at 150 degrees a second
    input.releaseKey(KeyCode::D);
    EXPECT_NEAR(walker->transform().eulerAngles().y, 75.0f, 2.0f);

    // Moving the mouse does nothing until the right button is held.
    input.moveMouse({100.0f, 0.0f});
    // This frame also takes in the pointer's new place at 100, so the later move to 300 counts as
    // 200 px.
    frame();
    EXPECT_NEAR(walker->transform().eulerAngles().y, 75.0f, 2.0f);
    input.pressMouse(1);
    // A frame with the button down and the mouse still, so that the turn below comes from the
    // movement alone.
    frame();
    input.moveMouse({300.0f, 0.0f}); // 200 px: 20 axis units, 100 degrees
    frame();
    // 75 degrees from the key plus 100 from the mouse.
    EXPECT_NEAR(walker->transform().eulerAngles().y, 175.0f, 2.0f);
}

} // namespace
