#include "game/gameplay/HelpManager.h"

#include "CarFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/state/PrefKeys.h"

using namespace gameplay_testing;
namespace keys = game::state::keys;

namespace {

class HelpManagerTest : public GameplayTest {
protected:
    Level level;
    game::HelpManager* help = nullptr;
    engine::GameObject* helpImage = nullptr;
    engine::AudioSource* startSound = nullptr;
    engine::Text* line = nullptr;
    engine::VehicleController* car = nullptr;

    void build(const glm::vec3& carAt = glm::vec3(0.0f, 0.0f, 0.0f)) {
        startFixture([&](engine::Scene& s) {
            level = buildLevel(s);
            car = &playWithRealCar(level, s);
            // The car is put at the start point when the level starts, so the point has to be
            // moved before the first frame.
            level.controller->levelInfo[0].vehiclePosition->transform().setLocalPosition(carAt);
            auto& holder = s.createObject("LiveCommentaryHelp");
            help = &holder.addComponent<game::HelpManager>();
            helpImage = &makeObject(s, "AirControlsHelp", false);
            startSound = &s.createObject("StartSound").addComponent<engine::AudioSource>();
            startSound->playOnAwake = false;
            // Looping keeps the short silent clip from ending by itself, so isPlaying() turning
            // false means that something stopped it.
            startSound->loop = true;
            startSound->clip = engine::AudioClip::create("start", std::vector<float>(4410, 0.0f));
            line = &makeText(s, "Commentary");
            line->gameObject().setActive(false);
            help->AirControlsHelpImage = helpImage;
            help->GameStartSound = startSound;
            help->liveCommentaryText = line;
            // One entry per list makes the chosen line predictable, and the different texts show
            // which list it came from.
            help->goodGoingStringArrays = {"Good going!"};
            help->tryToImproveStringArrays = {"Keep it on four wheels!"};
            help->badGoingStringArrays = {"That went badly."};
            help->perfectLandingStringArrays = {"Perfect landing!"};
            help->worstLandingStringArrays = {"Ouch."};
        });
    }
    /// Runs frames until `seconds` of game time have passed since the start.
    void untilGameTime(double seconds, double dt = 0.02) {
        // The limit is an absolute clock value, so callers add to a time they recorded. Game time
        // has to advance for the loop to end: at the help's scale of 0.0001, a 0.02 s frame adds
        // just 0.000002 s.
        while (engine::time().time() < seconds)
            frame(dt);
    }
};

TEST_F(HelpManagerTest, TheFirstLevelHoldsTheGameStillUnderTheHelpUntilItIsDismissed) {
    build();
    EXPECT_TRUE(help->getIsFirstTime());
    EXPECT_TRUE(helpImage->activeSelf());
    EXPECT_FLOAT_EQ(engine::time().timeScale(), 0.0001f);
    EXPECT_TRUE(startSound->isPlaying());

    // Leaving the level without dismissing it brings it back next time.
    restart();
    build();
    EXPECT_TRUE(helpImage->activeSelf());

    help->hideAirHelpImage();
    EXPECT_FALSE(helpImage->activeSelf());
    // Dismissing the help saves 2, which keeps it away on later starts. Other tests save 2 before
    // build() to run at normal speed from the beginning.
    EXPECT_EQ(keys::firstTime.get(), 2);
    EXPECT_FLOAT_EQ(engine::time().timeScale(), 1.0f);
    EXPECT_FALSE(startSound->isPlaying());

    restart();
    build();
    EXPECT_FALSE(help->getIsFirstTime());
    EXPECT_FALSE(helpImage->activeSelf());
    EXPECT_FLOAT_EQ(engine::time().timeScale(), 1.0f);
}

TEST_F(HelpManagerTest, ALineFadesInOverASecondStaysAndFadesOutOverTwo) {
    keys::firstTime.set(2);
    build();
    const double shownAt = engine::time().time();
    help->showPerfectLandingString();
    EXPECT_EQ(line->text, "Perfect landing!");
    EXPECT_TRUE(line->gameObject().activeSelf());
    EXPECT_LT(line->color.a, 0.1f);
    // Halfway through the one-second fade-in alpha is near 0.5. The line then stays opaque from 1
    // s to 3 s, and 4 s is halfway through the two-second fade-out. The other checks sit 0.05 s
    // off these edges because a frame lasts 0.02 s.
    untilGameTime(shownAt + 0.5);
    EXPECT_NEAR(line->color.a, 0.5f, 0.05f);
    untilGameTime(shownAt + 1.05);
    EXPECT_GE(line->color.a, 1.0f);
    untilGameTime(shownAt + 2.95);
    EXPECT_GE(line->color.a, 1.0f);
    untilGameTime(shownAt + 4.0);
    EXPECT_NEAR(line->color.a, 0.5f, 0.05f);
    untilGameTime(shownAt + 5.05);
    EXPECT_LE(line->color.a, 0.0f);
    EXPECT_TRUE(line->gameObject().activeSelf()); // left in place, fully transparent
}

TEST_F(HelpManagerTest, ABadGoingLineEndsTheLevelWithTryAgainThreeSecondsLater) {
    keys::firstTime.set(2);
    build();
    const double shownAt = engine::time().time();
    help->showBadGoingString();
    EXPECT_EQ(line->text, "That went badly.");
    untilGameTime(shownAt + 2.95);
    EXPECT_FALSE(level.tryAgainScreen->activeSelf());
    untilGameTime(shownAt + 3.05);
    EXPECT_TRUE(level.tryAgainScreen->activeSelf());
    // From here a 0.02 s frame adds just 0.0002 s of game time. Steps of 1/3 s add about 0.0033 s,
    // so the two seconds left take some 600 frames instead of 10,000.
    EXPECT_FLOAT_EQ(engine::time().timeScale(), 0.01f);
    // The fade-out goes on in game time behind the slowed result.
    untilGameTime(shownAt + 5.05, 1.0 / 3.0);
    EXPECT_LE(line->color.a, 0.0f);
}

TEST_F(HelpManagerTest, WithTheCommentarySwitchedOffTheLinesStayUnsaidAndNothingComplains) {
    keys::firstTime.set(2);
    build();
    help->showPerfectLandingString();
    frames(10, 0.02);
    // Free mode switches the holder off while a line is still up.
    help->gameObject().setActive(false);
    help->showPerfectLandingString();
    help->showWorstLandingString();
    help->showGoodGoingString();
    help->hideLiveCommentary();
    untilGameTime(engine::time().time() + 6.0);
    EXPECT_EQ(line->text, "Perfect landing!");
    EXPECT_EQ(log().count("Coroutine couldn't be started"), 0);
}

TEST_F(HelpManagerTest, GoodGoingPraisesACarOnAllFourWheelsAndCoachesOneInTheAir) {
    struct Case {
        const char* name;
        glm::vec3 carAt;
        int settleFrames;
        const char* said;
    };
    // Sixty frames (1.2 s) let the car settle on its wheels; five frames (0.1 s) leave the one
    // dropped from 30 m still high in the air.
    for (const Case& c : {Case{"on the ground", {0.0f, 0.3f, 0.0f}, 60, "Good going!"},
                          Case{"in the air", {0.0f, 30.0f, 0.0f}, 5, "Keep it on four wheels!"}}) {
        SCOPED_TRACE(c.name);
        keys::firstTime.set(2);
        build(c.carAt);
        frames(c.settleFrames, 0.02);
        // A parked car's suspension still bounces a wheel clear now and then: ask on a frame
        // when all four touch.
        for (int i = 0; i < 50 && c.carAt.y < 1.0f && !car->areAllWheelsGrounded(); ++i)
            frame(0.02);
        help->showGoodGoingString();
        EXPECT_EQ(line->text, c.said);
        // build() never assigns this field, so the manager found the car by itself.
        EXPECT_EQ(help->playerCarController.get(), car);
    }
}

} // namespace
