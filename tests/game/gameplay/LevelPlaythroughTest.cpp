// A whole level on a small track, played by a script: the behaviours working together on a real
// car, from the start point through the landing target to the finish (or off the side).

#include "CarFixture.h"
#include "game/gameplay/DestinationPoint.h"
#include "game/gameplay/DriveCommands.h"
#include "game/gameplay/GameFailOnSides.h"
#include "game/gameplay/ScoreCounterTwo.h"
#include "game/state/PrefKeys.h"

using namespace gameplay_testing;
namespace keys = game::state::keys;

namespace {

class LevelPlaythroughTest : public GameplayTest {
protected:
    Level level;
    engine::VehicleController* car = nullptr;
    game::ScoreCounterTwo* counters = nullptr;

    /// The car starts at the origin facing +z; the target is at z = 30, the finish at z = 130,
    /// and a side zone runs along x = 12.
    void play(const char* script) {
        game::registerDriveCommands(engine());
        engine::InputTimeline timeline;
        ASSERT_FALSE(timeline.parse(script));
        engine().setInputTimeline(timeline);
        startFixture([&](engine::Scene& s) {
            level = buildLevel(s);
            car = &playWithRealCar(level, s);
            level.controller->levelInfo[0].vehiclePosition->transform().setLocalPosition(
                glm::vec3(0.0f, 0.3f, 0.0f));
            auto& tracker = car->gameObject().addComponent<game::TargetCols>();
            tracker.FirstPoint = &makeObject(s, "FirstPoint");
            tracker.FirstPoint->transform().setLocalPosition({0.0f, 0.0f, 30.0f});
            tracker.LastPoint = &makeObject(s, "LastPoint");
            tracker.LastPoint->transform().setLocalPosition({0.0f, 0.0f, 30.0f});
            makeZone(s, "Target", {0.0f, 1.0f, 30.0f}, {20.0f, 4.0f, 4.0f}, "One");
            makeZone(s, "Finish", {0.0f, 1.0f, 130.0f}, {20.0f, 4.0f, 4.0f})
                .addComponent<game::DestinationPoint>();
            makeZone(s, "Side", {12.0f, 1.0f, 30.0f}, {4.0f, 4.0f, 200.0f})
                .addComponent<game::GameFailOnSides>();
            counters = &s.createObject("Result").addComponent<game::ScoreCounterTwo>();
            level.controller->Score = counters;
        });
    }
    game::TargetCols& tracker() { return *car->gameObject().getComponent<game::TargetCols>(); }
};

TEST_F(LevelPlaythroughTest, DrivingThroughTheTargetToTheFinishPaysTheDistanceTierAndUnlocks) {
    keys::TotalCoins.set(500);
    keys::UnlockedLevelsCount.set(1);
    keys::TotalLevels.set(10);
    play("5 throttle 1\n");
    for (int i = 0; i < 1500 && adRequests(log(), "GameComplete") == 0; ++i)
        frame(0.02);
    ASSERT_EQ(adRequests(log(), "GameComplete"), 1) << "the car never reached the finish";
    EXPECT_TRUE(tracker().isFirstCollided);
    // About 100 m past the target when the finish is reached, times 1.2: the first or second tier.
    const int d = tracker().NewDist;
    EXPECT_GT(d, 100);
    EXPECT_LE(d, 250);
    const auto& gc = *level.controller;
    EXPECT_NE(gc.CaseOne, gc.CaseTwo);
    const int award = gc.CaseOne ? gc.coins1 : gc.coins2;
    EXPECT_EQ(keys::TotalCoins.get(), 500 + award);
    EXPECT_EQ(keys::UnlockedLevelsCount.get(), 2);
    frames(150, 0.02);
    // The car rolls on past the finish: the counters take the distance when they start.
    EXPECT_GE(counters->score, d);
    EXPECT_EQ(counters->displayScore, counters->score);
    EXPECT_EQ(counters->displayScoreCoins, award);
}

TEST_F(LevelPlaythroughTest, SteeringOffTheSideBeforeTheTargetFails) {
    play("5 throttle 1\n5 steer 1\n");
    for (int i = 0; i < 500 && !level.failedScreen->activeSelf(); ++i)
        frame(0.02);
    EXPECT_TRUE(level.failedScreen->activeSelf());
    EXPECT_FALSE(tracker().isFirstCollided);
    EXPECT_EQ(adRequests(log(), "GameFail"), 1);
    EXPECT_EQ(adRequests(log(), "GameComplete"), 0);
}

} // namespace
