#include "CarFixture.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/CoinsCollect.h"
#include "game/gameplay/ScoreCounterTwo.h"
#include "game/gameplay/SliderMovement.h"
#include "game/state/PrefKeys.h"

using namespace gameplay_testing;
namespace keys = game::state::keys;

namespace {

class GameControllerTest : public GameplayTest {};

// Level and ramp numbers count from zero, so a stored 1 selects the second of each. Mode 2 is free
// play, which hides the objective and leaves the commentary off.
TEST_F(GameControllerTest, LevelStartBuildsTheChosenLevelRampAndCarInEitherMode) {
    struct Case {
        const char* name;
        int mode;
        bool isFree;
    };
    for (const Case& c : {Case{"timed", 0, false}, Case{"free", 2, true}}) {
        SCOPED_TRACE(c.name);
        keys::SelectedLevel.set(1);
        keys::SelectedRamp.set(1);
        keys::SelectedMode.set(c.mode);
        keys::TotalCoins.set(70);
        Level level;
        engine::GameObject *commentary = nullptr, *objective = nullptr;
        std::vector<engine::GameObject*> ramps;
        startFixture([&](engine::Scene& s) {
            level = buildLevel(s, 2);
            commentary = &makeObject(s, "Commentary", false);
            objective = &makeObject(s, "Objective");
            level.controller->LiveCommentaryHelp = commentary;
            level.controller->objectiveScreen = objective;
            for (int i = 0; i < 3; ++i) {
                // The ramps are not switched off here, so the controller has to turn off the two
                // that were not chosen.
                ramps.push_back(&makeObject(s, "Ramp" + std::to_string(i)));
                level.controller->Ramps.push_back(ramps.back());
            }
        });
        auto& gc = *level.controller;
        EXPECT_EQ(game::GameController::Instance.get().get(), &gc);
        EXPECT_EQ(gc.isFreeMode, c.isFree);
        EXPECT_EQ(commentary->activeSelf(), !c.isFree);
        EXPECT_EQ(objective->activeSelf(), !c.isFree);
        EXPECT_EQ(log().countExact("Its a Free Mode"), c.isFree ? 1 : 0);
        EXPECT_EQ(level.coinsText->text, "70");
        EXPECT_FALSE(ramps[0]->activeSelf());
        EXPECT_TRUE(ramps[1]->activeSelf());
        EXPECT_FALSE(ramps[2]->activeSelf());
        EXPECT_FALSE(gc.levelInfo[0].levelDetail->activeSelf());
        EXPECT_TRUE(gc.levelInfo[1].levelDetail->activeSelf());
        // The countdown runs in free mode too.
        EXPECT_TRUE(level.timer->isRunning);
        // The countdown is running, but no time has been taken off yet.
        EXPECT_EQ(level.timer->CurrentTime, 3600.0f);
        EXPECT_EQ(gc.currentVehicleObj.get(), level.car);
        EXPECT_TRUE(level.car->activeSelf());
        // The car is moved to the start position of the chosen level, not that of the first one.
        EXPECT_EQ(level.car->transform().position(), gc.levelInfo[1].vehiclePosition->transform().position());
    }
}

TEST_F(GameControllerTest, CompletionPaysTheTierOfTheLandingDistance) {
    struct Case {
        int distance;
        int paid;
        const char* award; // what the result screen's coin text shows
        bool one, two, three;
    };
    const Case cases[] = {
        {0, 50, "50", false, false, false}, {1, 100, "100", true, false, false},
        {129, 100, "100", true, false, false}, {130, 200, "200", false, true, false},
        {131, 200, "200", false, true, false}, {250, 200, "200", false, true, false},
        {251, 300, "300", false, false, true}, {5000, 300, "300", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        keys::TotalCoins.set(1000);
        log().clear();
        Level level;
        startFixture([&](engine::Scene& s) { level = buildLevel(s); });
        level.tracker->NewDist = c.distance;
        level.controller->GameComplete();
        EXPECT_EQ(keys::TotalCoins.get(), 1000 + c.paid);
        EXPECT_EQ(level.controller->totalCoins, 1000 + c.paid);
        EXPECT_EQ(level.coinsText->text, std::to_string(1000 + c.paid));
        EXPECT_EQ(level.awardText->text, c.award);
        EXPECT_EQ(level.controller->CaseOne, c.one);
        EXPECT_EQ(level.controller->CaseTwo, c.two);
        EXPECT_EQ(level.controller->CaseThree, c.three);
        EXPECT_EQ(log().countExact("Case Zero"), c.distance == 0 ? 1 : 0);
        EXPECT_EQ(adRequests(log(), "GameComplete"), 1);
    }
}

TEST_F(GameControllerTest, FinishingTheHighestUnlockedLevelUnlocksTheNextWhileOneExists) {
    struct Case {
        const char* name;
        int unlocked, total, level, expected;
    };
    const Case cases[] = {
        {"highest unlocked", 3, 10, 2, 4},
        {"an earlier level", 3, 10, 1, 3},
        {"the last level", 3, 3, 2, 3},
        // The game's own count (ten levels) stands in for a count never stored; nothing unlocked
        // yet counts as the first level.
        {"no level count stored", 1, 0, 0, 2},
        {"nothing unlocked stored", 0, 10, 0, 2},
    };
    for (bool viaTryAgain : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (viaTryAgain ? " (try again)" : " (complete)"));
            keys::UnlockedLevelsCount.set(c.unlocked);
            keys::TotalLevels.set(c.total);
            keys::SelectedLevel.set(c.level);
            Level level;
            startFixture([&](engine::Scene& s) { level = buildLevel(s, 10); });
            viaTryAgain ? level.controller->TryAgain() : level.controller->GameComplete();
            EXPECT_EQ(keys::UnlockedLevelsCount.get(), c.expected);
            // A second outcome pays again but cannot unlock twice.
            viaTryAgain ? level.controller->TryAgain() : level.controller->GameComplete();
            EXPECT_EQ(keys::UnlockedLevelsCount.get(), c.expected);
        }
    }
    EXPECT_GT(log().count("unlocked level 3current level nO 2"), 0);
    EXPECT_GT(log().count("total level nO 10"), 0);
}

// The award has to be added to the current total. Paying onto the 40 coins known at the start
// would give 90 and lose the 30 earned on the way.
TEST_F(GameControllerTest, CoinsPickedUpDuringTheLevelSurviveTheCompletionAward) {
    keys::TotalCoins.set(40);
    Level level;
    engine::GameObject* coin = nullptr;
    startFixture([&](engine::Scene& s) {
        level = buildLevel(s);
        coin = &makeZone(s, "Coin", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
        coin->addComponent<game::CoinsCollect>().coinsText = level.coinsText;
    });
    // The car is placed on the coin, and a few frames let the physics report the contact. The coin
    // switches itself off once taken, which the assertion uses as proof.
    moveTo(*level.car, {0.0f, 0.0f, 0.0f});
    frames(3, 0.02);
    ASSERT_FALSE(coin->activeSelf());
    EXPECT_EQ(level.coinsText->text, "50");
    level.controller->IncreamentScore(20); // a barrier
    level.controller->GameComplete();      // distance 0: 50 coins
    EXPECT_EQ(keys::TotalCoins.get(), 40 + 10 + 20 + 50);
    EXPECT_EQ(level.coinsText->text, "120");
}

// Follows completion along its timeline: the screens swap within the call, the counters start
// after 0.1 s and the slider after 1.5 s.
TEST_F(GameControllerTest, CompletionSwapsTheHudForTheResultScreenThenStartsCountersAndSlider) {
    Level level;
    engine::GameObject *hud = nullptr, *result = nullptr, *button = nullptr;
    game::ScoreCounterTwo* counters = nullptr;
    engine::Slider* slider = nullptr;
    startFixture([&](engine::Scene& s) {
        level = buildLevel(s);
        hud = &makeObject(s, "Hud");
        result = &makeObject(s, "Result", false);
        button = &makeObject(s, "Throttle");
        button->addComponent<engine::Image>();
        level.controller->DisableAfterGameComplete.push_back(hud);
        level.controller->EnableAfterGameComplete.push_back(result);
        level.controller->Controls_Btns.push_back(button);
        // The counters sit on the result object, which is inactive until completion switches it
        // on.
        counters = &result->addComponent<game::ScoreCounterTwo>();
        counters->scoreUIDistance = &makeText(s, "Distance");
        level.controller->Score = counters;
        slider = &s.createObject("Slider").addComponent<engine::Slider>();
        slider->setRange(0.0f, 500.0f);
        auto& mover = s.createObject("SliderMover").addComponent<game::SliderMovement>();
        mover.slider = slider;
        level.controller->SM = &mover;
    });
    level.tracker->NewDist = 140;
    level.controller->GameComplete();
    EXPECT_TRUE(result->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    // Control buttons are treated differently from the HUD: the object stays active and only its
    // image is turned off.
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(button->getComponent<engine::Image>()->enabled());
    EXPECT_EQ(engine::time().timeScale(), 1.0f); // completion leaves the speed alone
    frames(3, 0.02);                             // 0.06 s: nothing counts yet
    EXPECT_EQ(counters->displayScore, 0);
    // Six frames of 0.02 s make 0.12 s, just past the delay of the counters but well before that
    // of the slider.
    frames(3, 0.02); // past 0.1 s
    EXPECT_EQ(counters->score, 140);
    EXPECT_GT(counters->displayScore, 0);
    EXPECT_EQ(slider->value(), 0.0f);
    // Seventy more frames bring the total to 1.52 s.
    frames(70, 0.02); // past 1.5 s
    EXPECT_GT(slider->value(), 0.0f);
}

TEST_F(GameControllerTest, FailureShowsItsScreenResetsDamageAndAsksForTheFailureAdOnce) {
    keys::TotalCoins.set(10);
    Level level;
    startFixture([&](engine::Scene& s) { level = buildLevel(s); });
    // The damage score is shared by the whole class and not tied to one level, so a failure has to
    // clear it or the next attempt would start with this 30.
    level.damage->increaseDamageScore(30.0f);
    level.controller->GameFailed();
    EXPECT_EQ(game::DamageManager::damageScore.get(), 0.0f);
    EXPECT_TRUE(level.failedScreen->activeSelf());
    EXPECT_EQ(engine::time().timeScale(), 1.0f);
    EXPECT_EQ(keys::TotalCoins.get(), 10);
    // A second report of the same failure must not request another ad.
    level.controller->GameFailed();
    EXPECT_EQ(adRequests(log(), "GameFail"), 1);
}

TEST_F(GameControllerTest, TryAgainSlowsTheGamePaysAndShowsItsScreenWithoutTheResultCounters) {
    keys::TotalCoins.set(0);
    Level level;
    engine::GameObject* result = nullptr;
    startFixture([&](engine::Scene& s) {
        level = buildLevel(s);
        result = &makeObject(s, "Result", false);
        level.controller->EnableAfterGameComplete.push_back(result);
    });
    // A distance of 200 lies in the middle tier and pays 200 coins, the same as a completion
    // would.
    level.tracker->NewDist = 200;
    level.controller->TryAgain();
    // Unlike a completion, trying again nearly stops the game, and the result objects stay hidden.
    EXPECT_FLOAT_EQ(engine::time().timeScale(), 0.01f);
    EXPECT_EQ(keys::TotalCoins.get(), 200);
    EXPECT_TRUE(level.tryAgainScreen->activeSelf());
    EXPECT_FALSE(result->activeSelf());
    EXPECT_EQ(adRequests(log(), "GameComplete"), 1);
}

TEST_F(GameControllerTest, TheSpeedEffectShowsOnlyAboveSeventyKilometresAnHour) {
    Level level;
    engine::GameObject* splashes = nullptr;
    engine::VehicleController* driving = nullptr;
    startFixture([&](engine::Scene& s) {
        level = buildLevel(s);
        // Needs a car with a real speed, so the one in play is replaced after the level has been
        // built.
        driving = &playWithRealCar(level, s);
        splashes = &makeObject(s, "Splashes", false);
        level.controller->Splashes = splashes;
    });
    // Lets the car stand on the floor for a while: at rest, the effect must stay off.
    frames(30, 0.02);
    EXPECT_FALSE(splashes->activeSelf());
    driving->setCurrentSpeed(90.0f);
    // update() is called directly, because a whole frame would also run the physics and could
    // change the speed just set. The values 90 and 69.5 lie on either side of the limit of 70.
    level.controller->update();
    EXPECT_TRUE(splashes->activeSelf());
    driving->setCurrentSpeed(69.5f);
    level.controller->update();
    EXPECT_FALSE(splashes->activeSelf());
}

} // namespace
