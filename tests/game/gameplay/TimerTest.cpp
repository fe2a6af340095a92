#include "GameplayFixture.h"

using namespace gameplay_testing;

namespace {

class TimerTest : public GameplayTest {
protected:
    game::Timer* timer = nullptr;
    engine::GameObject* hurry = nullptr;
    engine::GameObject* timeUp = nullptr;

    void build() {
        startFixture([&](engine::Scene& s) {
            auto& o = s.createObject("Clock");
            timer = &o.addComponent<game::Timer>();
            timer->TimerText = &makeText(s, "TimeText");
            timeUp = &makeObject(s, "TimeUp", false);
            hurry = &makeObject(s, "Hurry");
            timer->gController = timeUp;
            timer->HurryText = hurry;
        });
    }
    const std::string& shown() const { return timer->TimerText->text; }
};

// A hair over one tick per frame, so rounding in the clocks never lets a tick slip a frame.
constexpr double kTick = 7.0 / 60.0 * 1.0005;

TEST_F(TimerTest, CountsDownInTicksOfSevenUnitsAndShowsMinutesAndSeconds) {
    build();
    EXPECT_EQ(shown(), "00:00"); // idle
    timer->StartTimer(3600.0f);
    EXPECT_EQ(shown(), "01:00");
    frame(kTick);
    EXPECT_FLOAT_EQ(timer->CurrentTime, 3593.0f);
    frame(0.001); // the tick comes after the frame's display: the next frame shows it
    EXPECT_EQ(shown(), "00:59");
    EXPECT_FLOAT_EQ(timer->CurrentTimeSeconds, 3593.0f / 60.0f);

    // Starting again cancels the first schedule: still one tick per 7/60 s.
    timer->StartTimer(3600.0f);
    timer->StartTimer(3600.0f);
    frames(10, kTick);
    EXPECT_FLOAT_EQ(timer->CurrentTime, 3600.0f - 70.0f);

    timer->isCheckPointFormat = true;
    timer->StartTimer(1800.0f);
    EXPECT_EQ(shown(), "00:30:00");
    frame(kTick);
    frame(0.001);
    EXPECT_EQ(shown(), "00:29:53");
}

TEST_F(TimerTest, PauseKeepsTheTimeAndResumeGoesOn) {
    build();
    timer->StartTimer(700.0f);
    frame(kTick);
    timer->PauseTimer();
    EXPECT_FALSE(timer->isRunning);
    frames(20, kTick);
    EXPECT_FLOAT_EQ(timer->CurrentTime, 693.0f);
    timer->ResumeTimer();
    frame(kTick);
    EXPECT_FLOAT_EQ(timer->CurrentTime, 686.0f);
    timer->MaxTime = 900.0f;
    timer->ResetTimer();
    EXPECT_FLOAT_EQ(timer->CurrentTime, 900.0f);
    EXPECT_TRUE(timer->isRunning);
}

TEST_F(TimerTest, TheHurryWarningShowsInsideItsBandOnlyAndHidesFiveSecondsLater) {
    struct Case {
        float remaining;
        bool warns;
    };
    for (const Case& c : {Case{701.0f, false}, Case{700.0f, true}, Case{651.0f, true}, Case{650.0f, false}}) {
        SCOPED_TRACE(c.remaining);
        build();
        EXPECT_FALSE(hurry->activeSelf()); // hidden when the clock starts
        frames(5 * 60 + 2, 1.0 / 60.0);    // past the quiet first five seconds
        ASSERT_FALSE(timer->isHurry);
        timer->CurrentTime = c.remaining; // not running: the time stays put
        frame();
        EXPECT_EQ(hurry->activeSelf(), c.warns);
        frames(4 * 60, 1.0 / 60.0);
        EXPECT_EQ(hurry->activeSelf(), c.warns);
        timer->CurrentTime = 600.0f; // the countdown has left the band by now
        frames(62, 1.0 / 60.0);
        EXPECT_FALSE(hurry->activeSelf());
    }
}

TEST_F(TimerTest, AnIntervalOfZeroIsRefusedRatherThanTickingWithoutPause) {
    build();
    timer->Interval = 0.0f;
    timer->StartTimer(600.0f);
    frames(5, kTick);
    EXPECT_FLOAT_EQ(timer->CurrentTime, 600.0f);
    EXPECT_TRUE(
        log().contains("The countdown's interval must be above zero; it is 0", engine::LogLevel::Warning));
}

TEST_F(TimerTest, NoWarningDuringTheFirstFiveSeconds) {
    build();
    timer->CurrentTime = 680.0f;
    frames(60, 1.0 / 60.0);
    EXPECT_FALSE(hurry->activeSelf());
}

TEST_F(TimerTest, TimeUpShowsTheTimeUpObjectAndAsksForTheFailureAdOnce) {
    build();
    timer->StartTimer(3600.0f);
    frames(514, kTick);
    EXPECT_FALSE(timeUp->activeSelf());
    EXPECT_EQ(adRequests(log(), "GameFail"), 0);
    frame(kTick);
    // 3600 is not a multiple of 7: the last tick overshoots, and the clock reads zero.
    EXPECT_FLOAT_EQ(timer->CurrentTime, -5.0f);
    EXPECT_TRUE(timeUp->activeSelf());
    EXPECT_TRUE(timer->isRunning);
    EXPECT_EQ(shown(), "00:00");
    frames(100, kTick);
    EXPECT_FLOAT_EQ(timer->CurrentTime, -5.0f);
    EXPECT_EQ(shown(), "00:00");
    EXPECT_EQ(log().countExact("Time's Up . . . . .. . . . .  ."), 1);
    EXPECT_EQ(adRequests(log(), "GameFail"), 1);
    timer->isCheckPointFormat = true;
    frame();
    EXPECT_EQ(shown(), "00:00:00");
    // Resuming an ended countdown does nothing; only a new start restarts it.
    timer->ResumeTimer();
    frames(5, kTick);
    EXPECT_FLOAT_EQ(timer->CurrentTime, -5.0f);
}

} // namespace
