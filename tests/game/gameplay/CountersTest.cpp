/*
 * Checks the counters that climb on the result screen, an older single counter, and the slider
 * that follows a value. The counter tests build a level whose controller holds the counters and
 * the coin sound, start a count, then step frames and compare the shown texts with the expected
 * figures. A count takes its first step inside the call that starts it, so that call is frame 1 in
 * the sums here. The last two tests need no level and build their objects directly.
 */
#include "GameplayFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/ScoreCounter.h"
#include "game/gameplay/ScoreCounterTwo.h"
#include "game/gameplay/SliderMovement.h"

using namespace gameplay_testing;

namespace {

class CountersTest : public GameplayTest {
protected:
    // The scene owns these objects; the pointers are filled in by build() and mean nothing before
    // it.
    Level level;
    game::ScoreCounterTwo* counters = nullptr;
    engine::AudioSource* coinSound = nullptr;
    engine::Text *distance = nullptr, *damage = nullptr, *coins = nullptr;

    void build() {
        startFixture([&](engine::Scene& s) {
            level = buildLevel(s);
            counters = &s.createObject("Result").addComponent<game::ScoreCounterTwo>();
            // The texts start as a dash, so a count that never ran can be told from one that shows
            // 0.
            counters->scoreUIDistance = distance = &makeText(s, "Distance", "-");
            counters->scoreUIDamage = damage = &makeText(s, "Damage", "-");
            counters->scoreUICoins = coins = &makeText(s, "Coins", "-");
            coinSound = &s.createObject("CoinSound").addComponent<engine::AudioSource>();
            coinSound->playOnAwake = false;
            // The clip loops, so the sound cannot run out by itself and a silent source means that
            // something stopped it.
            coinSound->loop = true;
            coinSound->clip = engine::AudioClip::create("coins", std::vector<float>(4410, 0.0f));
            level.controller->Score = counters;
            level.controller->CoinSoundClip = coinSound;
        });
    }
};

TEST_F(CountersTest, TheThreeCountsClimbThreePerFrameToTheirTargetsAndTheCoinSoundStopsAtTheCoinFigure) {
    build();
    level.tracker->NewDist = 150;
    // The fraction is dropped, not rounded: 37.9 counts up to 37.
    game::DamageManager::damageScore = 37.9f;
    level.controller->CaseOne = true; // coins1 is 100
    level.controller->ShowCounters();
    // Each count takes its first step at once: the frame of the call shows 3, 2 and 1.
    EXPECT_EQ(distance->text, "3");
    EXPECT_EQ(damage->text, "2");
    EXPECT_EQ(coins->text, "1");
    EXPECT_TRUE(coinSound->isPlaying());
    // The expected frames follow from the first values. Damage shows 2 + 3 x 12 = 38 at frame 13,
    // held at 37; coins show 1 + 3 x 33 = 100 at frame 34; distance shows 3 x 50 = 150 at frame
    // 50.
    struct Reached {
        int frame;
        engine::Text* text;
        int target;
    };
    int shownFrame = 1;
    for (const Reached& r : {Reached{13, damage, 37}, Reached{34, coins, 100}, Reached{50, distance, 150}}) {
        // Stops one frame short of the expected one, so that the target is seen to be missing
        // first and then reached exactly on time.
        for (; shownFrame < r.frame - 1; ++shownFrame)
            frame();
        EXPECT_NE(r.text->text, std::to_string(r.target)) << "frame " << shownFrame;
        frame();
        ++shownFrame;
        EXPECT_EQ(r.text->text, std::to_string(r.target)) << "frame " << shownFrame;
        if (r.text == coins)
            EXPECT_FALSE(coinSound->isPlaying());
        else if (r.text == damage)
            EXPECT_TRUE(coinSound->isPlaying());
    }
    // Extra frames to show that no count runs past its target.
    frames(20);
    EXPECT_EQ(counters->displayScore, 150);
    EXPECT_EQ(counters->displayScoreDamage, 37);
    EXPECT_EQ(counters->displayScoreCoins, 100);
}

TEST_F(CountersTest, ADistanceOfZeroCountsNoCoinsAndStopsTheSoundAtOnce) {
    build();
    level.controller->GameComplete(); // "Case Zero": no tier
    frames(10);                       // past the 0.1 s delay
    EXPECT_EQ(counters->scoreCoins, 0);
    EXPECT_EQ(coins->text, "-");
    EXPECT_EQ(distance->text, "-");
    EXPECT_FALSE(coinSound->isPlaying());
}

// The call shows 1 and four frames add 4. Started together, the three counts move three per frame
// instead.
TEST_F(CountersTest, OneCountOnItsOwnClimbsOnePerFrame) {
    build();
    level.tracker->NewDist = 10;
    counters->StartCountingDistance();
    EXPECT_EQ(counters->displayScore, 1);
    frames(4);
    EXPECT_EQ(counters->displayScore, 5);
}

// The count is linear: 100 over 0.5 s gives 20 for each frame of 0.1 s. The call itself leaves 0,
// the fifth frame reaches 100 and the sixth adds nothing.
TEST_F(CountersTest, TheOldCounterEasesToItsTargetOverHalfASecond) {
    game::ScoreCounter* counter = nullptr;
    startFixture(
        [&](engine::Scene& s) { counter = &s.createObject("Counter").addComponent<game::ScoreCounter>(); });
    std::vector<int> seen;
    counter->ButtonCountTo(100);
    seen.push_back(counter->score);
    for (int i = 0; i < 6; ++i) {
        frame(0.1);
        seen.push_back(counter->score);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 20, 40, 60, 80, 100, 100}));
    EXPECT_TRUE(log().contains("i m here in buttonCountTo", engine::LogLevel::Error));
    EXPECT_TRUE(log().contains("target is 100", engine::LogLevel::Error));
    EXPECT_TRUE(log().contains("score is 100", engine::LogLevel::Error));
}

TEST_F(CountersTest, EachSliderChangeMakesOneAdjustmentAfterTheFrameUpdates) {
    engine::Slider* slider = nullptr;
    game::SliderMovement* mover = nullptr;
    startFixture([&](engine::Scene& s) {
        slider = &s.createObject("Slider").addComponent<engine::Slider>();
        // The range has to hold the 140 used below.
        slider->setRange(0.0f, 300.0f);
        mover = &s.createObject("Mover").addComponent<game::SliderMovement>();
        mover->slider = slider;
    });
    // Early in the level (the clock below the value): the slider goes straight to the value.
    mover->currentValue = 140.0f;
    mover->SliderValueChanged(0.0f);
    EXPECT_EQ(slider->value(), 0.0f); // not before the frame's updates are over
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 140.0f);
    EXPECT_FALSE(mover->changed);
    // One call makes one adjustment, so further frames must leave both values alone.
    frames(5);
    EXPECT_FLOAT_EQ(slider->value(), 140.0f);
    EXPECT_FLOAT_EQ(mover->currentValue, 140.0f);

    // Once the clock has passed the value: a step of 1 towards the slider, then a frame's time
    // away from it (downwards, as the two are level).
    mover->currentValue = 0.25f;
    // The slider stands at 140, so the value steps up: 0.25 + 1 = 1.25 goes to the slider. Then
    // the frame time comes off, and 1.25 - 0.25 = 1 stays in currentValue.
    mover->SliderValueChanged(0.0f);
    frame(0.25);
    EXPECT_FLOAT_EQ(slider->value(), 1.25f);
    EXPECT_FLOAT_EQ(mover->currentValue, 1.0f);
    frames(5);
    EXPECT_FLOAT_EQ(slider->value(), 1.25f);
}

} // namespace
