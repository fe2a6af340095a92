// Stepped routines.

#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>

namespace {

using testing_support::EngineTest;
using ::testing::ElementsAre;

class Runner : public engine::Behaviour {
    SD_COMPONENT(Runner, engine::Behaviour)

public:
    std::vector<std::string> steps;
    // Shared so that a test can hold its own copy and read the count after the Runner has been
    // destroyed.
    std::shared_ptr<int> destroyedFrames = std::make_shared<int>(0);

    static void bindMethods(engine::MethodTable& t) { t.bindRoutine("CountTo", &Runner::CountTo); }

    // Each step notes the frame it ran in. With count 2 started in frame f, it writes "step 0" in
    // f, "step 1" in f+1 and "done" in f+2, so it needs count further frames to finish.
    engine::Routine frameSteps(int count) {
        for (int i = 0; i < count; ++i) {
            steps.push_back("step " + std::to_string(i) + " @" + std::to_string(engine::time().frameCount()));
            co_await engine::NextFrame{};
        }
        steps.push_back("done @" + std::to_string(engine::time().frameCount()));
    }
    engine::Routine waitThenMark(double seconds) {
        co_await engine::WaitForSeconds{seconds};
        steps.push_back("waited");
    }
    engine::Routine realWaitThenMark(double seconds) {
        co_await engine::WaitForSecondsRealtime{seconds};
        steps.push_back("real waited");
    }
    engine::Routine CountTo(int target) {
        for (int i = 1; i <= target; ++i) {
            steps.push_back(std::to_string(i));
            co_await engine::NextFrame{};
        }
    }
    // Resumes only after the nested routine has run to its end. The entries are "parent begins",
    // two steps, "done" and "parent ends", five in all.
    engine::Routine parent() {
        steps.push_back("parent begins");
        co_await frameSteps(2);
        steps.push_back("parent ends");
    }
    engine::Routine endOfFrame() {
        co_await engine::EndOfFrame{};
        steps.push_back("end of frame " + std::to_string(engine::time().frameCount()));
    }
    // Holds a guard whose destructor shows when the coroutine frame is freed.
    engine::Routine forever() {
        // The loop below never ends, so this local is destroyed only when the suspended coroutine
        // is itself destroyed. Each routine that is stopped therefore adds exactly 1 to the
        // counter.
        struct Guard {
            std::shared_ptr<int> counter;
            ~Guard() { ++*counter; }
        } guard{destroyedFrames};
        while (true) co_await engine::NextFrame{};
    }
    engine::Ref<engine::GameObject> watched;
    engine::Routine waitOnWatched() {
        // Reading through an empty reference throws inside the wait condition, not the body.
        co_await engine::WaitUntil{[this] { return !watched->activeSelf(); }};
        steps.push_back("watched went inactive");
    }
    // Waits one frame before throwing, so the error arises while the engine resumes the routine
    // and not inside startCoroutine.
    engine::Routine failing() {
        co_await engine::NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public EngineTest {
protected:
    // Loads the fixture scene on the first call and returns the same component afterwards. A test
    // must not call this again once it has destroyed the object, because the raw pointer is kept.
    Runner& runner() {
        if (!m_runner)
            loadFixture([this](engine::Scene& s) { m_runner = &s.createObject("R").addComponent<Runner>(); });
        return *m_runner;
    }
    Runner* m_runner = nullptr;
};

TEST_F(RoutineTest, TakesItsFirstStepAtOnceThenOneStepPerFrame) {
    auto& r = runner();
    const auto f = engine().time().frameCount();
    r.startCoroutine(r.frameSteps(2));
    ASSERT_EQ(r.steps.size(), 1u) << "the first step runs inside startCoroutine";
    frames(3);
    // Frame numbers are given relative to the starting frame, so the test doesn't depend on how
    // many frames ran during loading.
    auto at = [&](std::int64_t n) { return std::to_string(f + n); };
    EXPECT_THAT(r.steps, ElementsAre("step 0 @" + at(0), "step 1 @" + at(1), "done @" + at(2)));
}

TEST_F(RoutineTest, WaitsInGameTimeAndRealTime) {
    auto& r = runner();
    r.startCoroutine(r.waitThenMark(1.0));
    r.startCoroutine(r.realWaitThenMark(1.0));
    engine().time().setTimeScale(0.5f);
    frames(30, 0.05); // 1.5 s real, 0.75 s game
    EXPECT_THAT(r.steps, ElementsAre("real waited"));
    // Now 41 frames have passed: 2.05 s real, which at scale 0.5 is 1.025 s of game time, just
    // past the 1 s wait.
    frames(11, 0.05);
    EXPECT_THAT(r.steps, ElementsAre("real waited", "waited"));

    engine().time().setTimeScale(0.0f);
    r.startCoroutine(r.waitThenMark(0.01));
    frames(100);
    EXPECT_EQ(r.steps.size(), 2u) << "a wait in game time never ends at time scale 0";
}

TEST_F(RoutineTest, StartedByNameWithAnArgumentAndStoppedByName) {
    auto& r = runner();
    // "1" is written inside this call and "2" in the next frame. The stop comes before the third
    // step, so the target of 5 is never reached.
    r.startCoroutine("CountTo", 5);
    frame();
    r.stopCoroutine("CountTo");
    frames(5);
    EXPECT_THAT(r.steps, ElementsAre("1", "2"));
    r.startCoroutine("Missing");
    EXPECT_TRUE(log().contains("Coroutine 'Missing' couldn't be started", engine::LogLevel::Error));
}

TEST_F(RoutineTest, AwaitsANestedRoutineAndTheEndOfTheFrame) {
    auto& r = runner();
    r.startCoroutine(r.parent());
    frames(4);
    EXPECT_EQ(r.steps.front(), "parent begins");
    EXPECT_EQ(r.steps.back(), "parent ends");
    EXPECT_EQ(r.steps.size(), 5u);

    r.steps.clear();
    r.startCoroutine(r.endOfFrame());
    // The wait for the end of the frame isn't met inside startCoroutine, so nothing is written
    // until a frame has run.
    EXPECT_TRUE(r.steps.empty());
    frame();
    EXPECT_THAT(r.steps, ElementsAre("end of frame " + std::to_string(engine().time().frameCount())));
}

TEST_F(RoutineTest, DiesWithItsBehaviourOrWhenItsObjectIsDeactivated) {
    auto& r = runner();
    // The copy keeps the counter alive, since the Runner and its own pointer are gone when the
    // last checks read it.
    auto counter = r.destroyedFrames;
    auto h = r.startCoroutine(r.forever());
    frames(3);
    EXPECT_TRUE(engine().routines().isRunning(h));

    r.gameObject().setActive(false);
    EXPECT_EQ(*counter, 1) << "deactivating the object stops its routines";
    r.gameObject().setActive(true);

    r.startCoroutine(r.forever());
    r.setEnabled(false);
    frames(2);
    // The one routine left is the second. The first ended when the object was deactivated, and
    // activating the object again didn't bring it back.
    EXPECT_EQ(engine().routines().count(), 1u) << "disabling only the behaviour leaves routines running";

    engine().destroy(r.gameObject());
    frame();
    // Destroying the object frees the second routine, which takes the counter from 1 to 2.
    EXPECT_EQ(*counter, 2);
    EXPECT_EQ(engine().routines().count(), 0u);
}

TEST_F(RoutineTest, AnErrorEndsOnlyThatRoutine) {
    auto& r = runner();
    // The failing routine is started first, so the test shows that its error doesn't keep a
    // routine started after it from running to "done".
    r.startCoroutine(r.failing());
    r.startCoroutine(r.frameSteps(3));
    frames(4);
    EXPECT_TRUE(log().contains("stopped by an error: boom", engine::LogLevel::Error));
    EXPECT_EQ(r.steps.back().substr(0, 4), "done");
}

TEST_F(RoutineTest, AnErrorInAWaitConditionEndsOnlyThatRoutine) {
    auto& r = runner();
    // The target is a separate object, so destroying it empties the watched reference while the
    // Runner and its routines stay alive.
    engine::GameObject& target = r.gameObject().scene()->createObject("Target");
    r.watched = &target;
    r.startCoroutine(r.waitOnWatched());
    r.startCoroutine(r.frameSteps(3));
    // The condition is false while the target is active, so the routine is still waiting when the
    // target is destroyed.
    frames(1);
    engine().destroy(target);
    frames(4);
    EXPECT_TRUE(log().contains("stopped by an error in its wait condition", engine::LogLevel::Error));
    EXPECT_EQ(r.steps.back().substr(0, 4), "done");
    EXPECT_EQ(std::count(r.steps.begin(), r.steps.end(), "watched went inactive"), 0);
    // The routine is gone: the condition is not asked again, so the error is logged once.
    EXPECT_EQ(log().count("stopped by an error in its wait condition"), 1);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    auto& r = runner();
    r.gameObject().setActive(false);
    // A refused start gives a handle that tests false. Calling frameSteps(1) alone only creates
    // the routine and runs none of its body, so no step is recorded.
    EXPECT_FALSE(r.startCoroutine(r.frameSteps(1)));
    EXPECT_TRUE(r.steps.empty());
    EXPECT_TRUE(log().contains("is inactive", engine::LogLevel::Error));
}

} // namespace
