// Timed calls by name.

#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>

namespace {

using testing_support::EngineTest;

// Its methods record when or in what order the scheduler calls them, and some change the schedule
// from inside a call.
class Clockwork : public engine::Behaviour {
    SD_COMPONENT(Clockwork, engine::Behaviour)

public:
    std::vector<double> ticks;
    std::vector<std::string> events;
    // The number of ticks after which Tick cancels itself; with the default of -1 it never does.
    int ticksBeforeStop = -1;

    // The scheduler finds methods by these strings, so a method that isn't bound here can't be
    // invoked by name.
    static void bindMethods(engine::MethodTable& t) {
        t.bind("Tick", &Clockwork::Tick);
        t.bind("Ring", &Clockwork::Ring);
        t.bind("Restart", &Clockwork::Restart);
        t.bind("Later", &Clockwork::Later);
    }
    void Tick() {
        ticks.push_back(engine::time().time());
        // The tick is counted before the check, so with a limit of 3 the third call is recorded
        // and then cancels the repeat.
        if (ticksBeforeStop > 0 && static_cast<int>(ticks.size()) == ticksBeforeStop) cancelInvoke("Tick");
    }
    void Ring() { events.push_back("Ring"); }
    // Cancels the pending ticks and schedules afresh, as a countdown that is restarted does.
    void Restart() {
        events.push_back("Restart");
        cancelInvoke("Tick");
        invokeRepeating("Tick", 0.5, 0.5);
    }
    void Later() {
        events.push_back("Later");
        invoke("Ring", 0.0); // scheduled during the pass: waits for the next one
    }
};

class SchedulerTest : public EngineTest {
protected:
    // Loads the scene once and then returns the same component. The raw pointer is no longer valid
    // after a test has destroyed the object.
    Clockwork& clock() {
        if (!m_clock) {
            loadFixture([this](engine::Scene& s) { m_clock = &s.createObject("Clock").addComponent<Clockwork>(); });
        }
        return *m_clock;
    }
    Clockwork* m_clock = nullptr;
};

TEST_F(SchedulerTest, DelayedAndRepeatingCallsRunOnTheGameClock) {
    auto& c = clock();
    // Loading may already have moved the clock, so tick times are compared with this starting
    // point.
    const double t0 = engine().time().time();
    c.invoke("Ring", 0.5);
    c.invokeRepeating("Tick", 0.25, 0.25);
    EXPECT_TRUE(c.isInvoking("Ring"));
    frames(14, 0.025); // 0.35 s
    EXPECT_TRUE(c.events.empty());
    EXPECT_EQ(c.ticks.size(), 1u);
    frames(26, 0.025); // 1.0 s in all
    EXPECT_EQ(c.events, std::vector<std::string>{"Ring"});
    EXPECT_FALSE(c.isInvoking("Ring"));
    // The calls fall due at 0.25, 0.5, 0.75 and 1.0 s.
    ASSERT_EQ(c.ticks.size(), 4u);
    // A call runs in the first frame that reaches its due time, so it can be late by up to one
    // 0.025 s frame; the tolerance is slightly more than that.
    EXPECT_NEAR(c.ticks[0] - t0, 0.25, 0.026);
    EXPECT_NEAR(c.ticks[3] - t0, 1.0, 0.026);
}

TEST_F(SchedulerTest, TimeScaleStretchesAndZeroFreezesTimedCalls) {
    auto& c = clock();
    c.invoke("Ring", 1.0);
    engine().time().setTimeScale(0.0f);
    frames(200, 0.05); // ten real seconds
    EXPECT_TRUE(c.events.empty());
    EXPECT_TRUE(c.isInvoking("Ring"));
    engine().time().setTimeScale(0.5f);
    frames(38, 0.05); // 0.95 s of game time
    EXPECT_TRUE(c.events.empty());
    // Three more frames make 41 at 0.025 s of game time each, or 1.025 s, which passes the 1 s
    // delay. The frozen time before counted for nothing.
    frames(3, 0.05);
    EXPECT_EQ(c.events.size(), 1u);
}

TEST_F(SchedulerTest, CancelStopsRepeatsIncludingFromInsideTheCall) {
    auto& c = clock();
    c.ticksBeforeStop = 3;
    c.invokeRepeating("Tick", 0.1, 0.1);
    c.invoke("Ring", 0.2);
    frames(60, 0.02);
    EXPECT_EQ(c.ticks.size(), 3u);
    EXPECT_FALSE(c.isInvoking("Tick"));

    c.invoke("Ring", 0.5);
    c.invoke("Tick", 0.5);
    // Without a name it drops all pending calls of this behaviour. The event count below stays at
    // 1, from the Ring that ran in the first half.
    c.cancelInvoke();
    frames(60, 0.02);
    EXPECT_EQ(c.events.size(), 1u);
    EXPECT_FALSE(c.isInvoking());
}

TEST_F(SchedulerTest, ALongFrameCatchesUpRepeatsInTimeOrderAndRestartsDoNotDoubleTheRate) {
    auto& c = clock();
    c.invokeRepeating("Tick", 0.05, 0.05);
    c.invoke("Restart", 0.12);
    frame(0.3); // one long frame: ticks at 0.05 and 0.10, then the restart, then nothing before 0.62
    EXPECT_EQ(c.ticks.size(), 2u);
    EXPECT_EQ(c.events, std::vector<std::string>{"Restart"});
    frames(50, 0.02); // one more second: the restarted tick runs at 0.5 s spacing only
    // By 1.3 s the new repeat has run at 0.62 and 1.12, which makes 4 with the first two. Had the
    // old 0.05 s repeat survived, there would be about twenty more.
    EXPECT_EQ(c.ticks.size(), 4u);
}

TEST_F(SchedulerTest, CallsMadeDuringThePassWaitForTheNextFrame) {
    auto& c = clock();
    // A delay of 0 doesn't run the method inside invoke(); it runs in the scheduler's next pass.
    c.invoke("Later", 0.0);
    frame();
    EXPECT_EQ(c.events, std::vector<std::string>{"Later"});
    frame();
    EXPECT_EQ(c.events, (std::vector<std::string>{"Later", "Ring"}));
}

TEST_F(SchedulerTest, UnknownNamesAreLoggedAndIgnored) {
    auto& c = clock();
    c.invoke("NoSuchThing", 0.1);
    c.invokeRepeating("AlsoMissing", 0.1, 0.1);
    frames(20);
    EXPECT_TRUE(log().contains("Trying to Invoke method: Clockwork.NoSuchThing couldn't be called.",
                               engine::LogLevel::Error));
    // Unknown names must not stay pending, or the repeating one would be tried again every 0.1 s.
    EXPECT_FALSE(c.isInvoking());
}

TEST_F(SchedulerTest, CallsContinueOnDisabledBehavioursAndDieWithThem) {
    auto& c = clock();
    c.invoke("Ring", 0.1);
    c.setEnabled(false);
    // Timed calls need neither an enabled behaviour nor an active object, so Ring still runs
    // below.
    c.gameObject().setActive(false);
    frames(10);
    EXPECT_EQ(c.events.size(), 1u);

    c.invoke("Ring", 0.1);
    engine().destroy(c.gameObject());
    frames(10); // the call must not reach the destroyed behaviour
    // Asks the scheduler for its total, because the behaviour is destroyed and can't be asked any
    // more.
    EXPECT_EQ(engine().scheduler().pendingCount(), 0u);
}

} // namespace
