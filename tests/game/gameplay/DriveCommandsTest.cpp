/*
 * Drives a real car from a text script of timed commands and checks its movement, the nitro boost,
 * a button click and exact replay. The script is parsed into an input timeline, the engine runs
 * its commands as their frames come up, and the test samples the car between them. A second test
 * feeds in bad arguments and a command without a car, and expects one warning for each.
 */
#include "game/gameplay/DriveCommands.h"

#include "CarFixture.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameplayScreensHandler.h"
#include "game/gameplay/NitroManager.h"

using namespace gameplay_testing;

namespace {

// Every command line starts with the number of the frame it runs on. The boost lasts from frame 70
// to 80, and the click comes at 120.
const char* const kDrive = R"(# accelerate, steer a little, boost, then pause the game by its button
5 throttle 1
40 steer 0.3
60 steer 0
70 nitro on
80 nitro off
100 throttle 0
100 brake 1
120 click PauseButton
)";

struct DriveResult {
    glm::vec3 position{0.0f};
    float topSpeedAtBoost = 0.0f;
    float timeScale = 0.0f;
};

class DriveCommandsTest : public GameplayTest {
protected:
    // Commands and timeline are in place before the scene starts, so the first command at frame 5
    // is not missed. Each call sets up the whole run again and therefore needs a fresh engine.
    DriveResult drive() {
        engine().application().setScreenSize(1280, 720);
        engine().addModule<engine::UiSystem>();
        game::registerDriveCommands(engine());
        engine::InputTimeline timeline;
        // The result of parse() is false when the text was accepted.
        EXPECT_FALSE(timeline.parse(kDrive));
        engine().setInputTimeline(timeline);
        Level level;
        engine::VehicleController* car = nullptr;
        game::NitroManager* nitro = nullptr;
        startFixture([&](engine::Scene& s) {
            level = buildLevel(s);
            car = &playWithRealCar(level, s);
            // A known top speed makes the boost measurable: 120 becomes 180 while the nitro is on.
            car->setTopSpeed(120.0f);
            nitro = &s.createObject("Nitro").addComponent<game::NitroManager>();
            auto& screens = s.createObject("Screens").addComponent<game::GameplayScreensHandler>();
            screens.PauseScreen = &makeObject(s, "PauseScreen");
            auto& hud = engine::ui::canvas(s, "HUD");
            engine::ui::button(hud, "PauseButton", "II", {engine::Anchor::TopRight, {-60, -60}, {80, 80}})
                .onClick.connect(screens, &game::GameplayScreensHandler::PauseButtonPressed);
        });
        nitro->setCurrentCar(car->gameObject());
        DriveResult result;
        // Frame 72 lies inside the boost. The second loop ends at 130, ten frames after the click,
        // when the pause has slowed the time scale.
        while (engine::time().frameCount() < 72)
            frame(0.02);
        result.topSpeedAtBoost = car->topSpeed();
        while (engine::time().frameCount() < 130)
            frame(0.02);
        result.position = car->transform().position();
        result.timeScale = engine::time().timeScale();
        EXPECT_EQ(game::carInPlay(), car);
        EXPECT_FLOAT_EQ(car->topSpeed(), 120.0f); // nitro let go
        return result;
    }
};

TEST_F(DriveCommandsTest, AScriptedDriveMovesTheCarBoostsPressesButtonsAndReplaysExactly) {
    const DriveResult first = drive();
    EXPECT_GT(first.position.z, 10.0f);  // it drove forwards
    EXPECT_GT(first.position.x, -99.9f); // and steered right of its start at x = -100
    EXPECT_FLOAT_EQ(first.topSpeedAtBoost, 180.0f);
    EXPECT_FLOAT_EQ(first.timeScale, 0.01f); // the pause button was pressed
    EXPECT_EQ(log().count("failed"), 0);

    restart();
    const DriveResult second = drive();
    // Compared without tolerance: the same script and the same frame length of 0.02 s must give
    // the same position to the last bit.
    EXPECT_EQ(second.position, first.position);
}

TEST_F(DriveCommandsTest, MalformedDriveCommandsAreWarnedAboutAndChangeNothing) {
    game::registerDriveCommands(engine());
    engine::InputTimeline timeline;
    // The timeline accepts all four lines, as arguments are checked only when a command runs. The
    // 3 is a number but is refused as a throttle value. The brake line is well formed and fails
    // only because the scene has no car.
    ASSERT_FALSE(timeline.parse("2 throttle 3\n2 steer left\n2 nitro maybe\n3 brake 1\n"));
    engine().setInputTimeline(timeline);
    startFixture([](engine::Scene&) {});
    frames(3);
    EXPECT_EQ(log().count("drive: expected 'throttle VALUE'"), 1);
    EXPECT_EQ(log().count("drive: expected 'steer VALUE'"), 1);
    EXPECT_EQ(log().count("drive: expected 'nitro on|off'"), 1);
    EXPECT_EQ(log().count("drive: no car to brake"), 1);
}

} // namespace
