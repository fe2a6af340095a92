// One run of a level has one outcome. Whichever of complete, try again, failed or time up is
// reported first ends the run; the countdown stops there, and every later report of that run,
// however it arrives, leaves the wallet, the unlock, the screens and the ads as they were.

#include "GameplayFixture.h"
#include "game/gameplay/DestinationPoint.h"
#include "game/gameplay/GameFail.h"
#include "game/gameplay/GameplayScreensHandler.h"
#include "game/state/PrefKeys.h"

#include <functional>

using namespace gameplay_testing;
namespace keys = game::state::keys;
using game::RunOutcome;

namespace {

class RunOutcomeTest : public GameplayTest {
protected:
    Level level;

    void build(const std::function<void(engine::Scene&)>& more = {}) {
        keys::TotalCoins.set(40);
        keys::UnlockedLevelsCount.set(1);
        keys::TotalLevels.set(10);
        engine().time().setTimeScale(1.0f); // a try-again screen of an earlier run slowed it
        startFixture([&](engine::Scene& s) {
            level = buildLevel(s);
            if (more) more(s);
        });
        level.tracker->NewDist = 200; // the second tier: 200 coins
    }
    void seconds(double s) { frames(static_cast<int>(s * 50.0 + 0.5), 0.02); }
    /// The countdown's last tick.
    void timeUp() {
        level.timer->CurrentTime = level.timer->Interval;
        level.timer->TimerTickMS();
    }
    void report(RunOutcome outcome) {
        switch (outcome) {
        case RunOutcome::Complete: level.controller->GameComplete(); break;
        case RunOutcome::TryAgain: level.controller->TryAgain(); break;
        case RunOutcome::Failed: level.controller->GameFailed(); break;
        case RunOutcome::TimeUp: timeUp(); break;
        case RunOutcome::None: break;
        }
    }
};

TEST_F(RunOutcomeTest, TheFirstOutcomeEndsTheRunAndEveryLaterOneOnlyWritesALine) {
    struct Case {
        RunOutcome first;
        int wallet;      // 40 at level start
        int unlocked;
        int completeAds; // the complete and try-again screens ask for the completion ad
        int failAds;     // failure and time-up ask for the failure ad
    };
    const Case cases[] = {
        {RunOutcome::Complete, 240, 2, 1, 0},
        {RunOutcome::TryAgain, 240, 2, 1, 0},
        {RunOutcome::Failed, 40, 1, 0, 1},
        {RunOutcome::TimeUp, 40, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::runOutcomeName(c.first));
        build();
        report(c.first);
        EXPECT_EQ(level.controller->runOutcome(), c.first);
        const float timeLeft = level.timer->CurrentTime;
        seconds(1.0);
        if (c.first != RunOutcome::TimeUp) {
            EXPECT_FALSE(level.timer->isRunning) << "the countdown goes on after the outcome";
            EXPECT_FLOAT_EQ(level.timer->CurrentTime, timeLeft);
        }
        const float timeScale = engine().time().timeScale();
        const bool wasFailedShown = level.failedScreen->activeSelf();
        const bool wasTryAgainShown = level.tryAgainScreen->activeSelf();
        const bool wasTimeUpShown = level.timer->gController->activeSelf();

        for (RunOutcome later : {RunOutcome::Complete, RunOutcome::TryAgain, RunOutcome::Failed, RunOutcome::TimeUp})
            report(later);
        game::GameplayScreensHandler::LevelDidCompleted();
        game::GameplayScreensHandler::LevelDidFailed();
        seconds(1.0);

        EXPECT_EQ(level.controller->runOutcome(), c.first);
        EXPECT_EQ(keys::TotalCoins.get(), c.wallet);
        EXPECT_EQ(keys::UnlockedLevelsCount.get(), c.unlocked);
        EXPECT_EQ(adRequests(log(), "GameComplete"), c.completeAds);
        EXPECT_EQ(adRequests(log(), "GameFail"), c.failAds);
        EXPECT_EQ(level.failedScreen->activeSelf(), wasFailedShown);
        EXPECT_EQ(level.tryAgainScreen->activeSelf(), wasTryAgainShown);
        EXPECT_EQ(level.timer->gController->activeSelf(), wasTimeUpShown);
        EXPECT_FLOAT_EQ(engine().time().timeScale(), timeScale);
        // Three reports by the controller's operations, the countdown's end and two by the
        // screens: one line each.
        EXPECT_EQ(log().count("ignored"), 6);
        log().clear();
    }
}

TEST_F(RunOutcomeTest, AfterTheFinishTheTargetsTimedCompletionAFailZoneAndTheCountdownDoNothing) {
    engine::GameObject* finish = nullptr;
    engine::GameObject* lake = nullptr;
    build([&](engine::Scene& s) {
        makeZone(s, "Target", {30.0f, 0.0f, 0.0f}, glm::vec3(4.0f), "One");
        finish = &makeZone(s, "Finish", {60.0f, 0.0f, 0.0f});
        finish->addComponent<game::DestinationPoint>();
        lake = &makeZone(s, "Lake", {90.0f, 0.0f, 0.0f});
        lake->addComponent<game::GameFail>();
    });
    level.timer->CurrentTime = 600.0f; // 10 s left
    auto visit = [&](const glm::vec3& where) {
        moveTo(*level.car, where);
        frames(3, 0.02);
    };
    visit({30.0f, 0.0f, 0.0f}); // the target: completes 13 s later
    level.tracker->NewDist = 200;
    visit({60.0f, 0.0f, 0.0f}); // the finish: completes now
    ASSERT_EQ(level.controller->runOutcome(), RunOutcome::Complete);
    EXPECT_EQ(keys::TotalCoins.get(), 240);
    const float timeLeft = level.timer->CurrentTime;
    visit({90.0f, 0.0f, 0.0f}); // into the lake: fails 1 s later
    seconds(14.0);              // past the target's 13 s and the 10 s that were left

    EXPECT_EQ(keys::TotalCoins.get(), 240) << "the award was paid again";
    EXPECT_EQ(adRequests(log(), "GameComplete"), 1);
    EXPECT_EQ(adRequests(log(), "GameFail"), 0);
    EXPECT_FALSE(level.failedScreen->activeSelf());
    EXPECT_FALSE(level.timer->gController->activeSelf()) << "time up over the result screen";
    EXPECT_FLOAT_EQ(level.timer->CurrentTime, timeLeft) << "the countdown went on after the finish";
    EXPECT_EQ(log().count("run already ended (complete): complete ignored"), 1);
    EXPECT_EQ(log().count("run already ended (complete): failed ignored"), 1);
}

TEST_F(RunOutcomeTest, AFailCancelsTheControllersOwnDelayedCompletion) {
    build();
    level.controller->GameCompleteAfterInvoke();
    seconds(1.0);
    level.controller->GameFailed();
    seconds(3.0);
    EXPECT_EQ(level.controller->runOutcome(), RunOutcome::Failed);
    EXPECT_EQ(keys::TotalCoins.get(), 40);
    EXPECT_EQ(keys::UnlockedLevelsCount.get(), 1);
    EXPECT_EQ(adRequests(log(), "GameComplete"), 0);
    EXPECT_EQ(log().count("ignored"), 0) << "the pending completion should have been cancelled, not refused";
}

TEST_F(RunOutcomeTest, ANewRunStartsWithTheNextLevelStart) {
    build();
    level.controller->GameFailed();
    build();
    level.controller->GameComplete();
    EXPECT_EQ(level.controller->runOutcome(), RunOutcome::Complete);
    EXPECT_EQ(keys::TotalCoins.get(), 240);
}

} // namespace
