// The frame timer: who a frame's time is charged to.

#include "tests/support/TestEngine.h"

#include <chrono>

namespace {

using testing_support::EngineTest;
using Part = engine::FrameTimer::Part;
using Clock = std::chrono::steady_clock;

constexpr auto kSpin = std::chrono::milliseconds(2);
constexpr double kSpinSeconds = 0.002;

void spin() {
    const auto until = Clock::now() + kSpin;
    while (Clock::now() < until) {
    }
}

class Spinner : public engine::Behaviour {
    SD_COMPONENT(Spinner, engine::Behaviour)

public:
    static void bindMethods(engine::MethodTable& t) { t.bind("Timed", &Spinner::Timed); }
    void update() override {
        spin();
        invoke("Timed", 0.0);
        startCoroutine(step());
    }
    void Timed() { spin(); }

private:
    engine::Routine step() {
        co_await engine::NextFrame{};
        spin();
    }
};

/// Engine work that is no game code: its time is the engine's.
struct BusyModule : engine::EngineModule {
    void uiEvents() override { spin(); }
};

using FrameTimerTest = EngineTest;

TEST_F(FrameTimerTest, GameCodeIsChargedToBehavioursAndEverythingElseToTheEngine) {
    engine().addModule<BusyModule>();
    loadFixture([](engine::Scene& s) { s.createObject("S").addComponent<Spinner>(); });
    engine::FrameTimer timer;
    engine().setFrameTimer(&timer);
    frames(3);
    engine().setFrameTimer(nullptr);
    frame(); // not timed

    EXPECT_EQ(timer.frames(), 3);
    // Each part spent at least what it spun; a fault in the charging moves a spin to the other side.
    auto spins = [](int count) { return count * kSpinSeconds * 0.95; };
    EXPECT_GE(timer.seconds(engine::FramePhase::Update, Part::Behaviours), spins(3));
    EXPECT_GE(timer.seconds(engine::FramePhase::TimedCalls, Part::Behaviours), spins(3));
    // A routine's spin comes a frame after its start: the first timed frame has none.
    EXPECT_GE(timer.seconds(engine::FramePhase::Routines, Part::Behaviours), spins(2));
    EXPECT_GE(timer.seconds(engine::FramePhase::UiEvents, Part::Engine), spins(3));
    EXPECT_EQ(timer.seconds(Part::Physics), 0.0);
    EXPECT_GT(timer.clockReads(), 0);
}

} // namespace
