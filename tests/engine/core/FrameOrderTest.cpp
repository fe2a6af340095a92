// The order of one frame, and the clocks behind it.

#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>

namespace {

using testing_support::EngineTest;
using ::testing::ElementsAre;

// Writes down the name of each callback as it runs. Its first update also starts one of each kind
// of deferred work: a timed call, a routine resuming next frame, a routine resuming at the end of
// the frame, and a scene load. One frame thus shows where each of them falls.
class Everything : public engine::Behaviour {
    SD_COMPONENT(Everything, engine::Behaviour)

public:
    // Outlives the behaviour, which goes away with its scene during the frame.
    std::shared_ptr<std::vector<std::string>> order;
    // Set in the first update, so that later ones would not queue the same work again.
    bool armed = false;

    // invoke finds its target by text, so the method has to be bound under that name.
    static void bindMethods(engine::MethodTable& t) { t.bind("Timed", &Everything::Timed); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override {
        note("update");
        if (!armed) {
            armed = true;
            // Even with no delay the call does not run here. It waits for the phase after the
            // updates, which is why "timed call" comes after "after load request".
            invoke("Timed", 0.0);
            // A routine runs at once up to its first co_await, so its first note lands inside
            // update.
            startCoroutine(waitOneFrame());
            startCoroutine(waitFrameEnd());
            // Just a request: the rest of update still runs, and so do the later phases of the
            // frame. The old scene is torn down after the end-of-frame routines.
            engine::scenes().loadScene("Next");
            note("after load request");
        }
    }
    void lateUpdate() override { note("lateUpdate"); }
    void onGUI() override { note("onGUI"); }
    void onDestroy() override { note("onDestroy"); }
    void Timed() { note("timed call"); }

private:
    void note(const char* what) { order->push_back(what); }
    engine::Routine waitOneFrame() {
        note("routine first step");
        co_await engine::NextFrame{};
        // Not in the expected list, since the scene and its routines are gone before another frame
        // begins.
        note("routine next step");
    }
    engine::Routine waitFrameEnd() {
        co_await engine::EndOfFrame{};
        note("end of frame");
    }
};

using FrameOrderTest = EngineTest;

TEST_F(FrameOrderTest, PhasesRunInTheDocumentedOrder) {
    auto seen = std::make_shared<std::vector<std::string>>();
    engine().scenes().registerScene("Next", [](engine::Scene& s) { s.createObject("NextRoot"); });
    loadFixture([&](engine::Scene& s) { s.createObject("E").addComponent<Everything>().order = seen; });
    // As long as one fixed step, so fixedUpdate appears exactly once.
    frame(0.02);
    EXPECT_THAT(*seen, ElementsAre("fixedUpdate", "update", "routine first step", "after load request",
                                      "timed call", "lateUpdate", "onGUI", "end of frame", "onDestroy"));
    EXPECT_EQ(engine().scenes().activeSceneName(), "Next");
}

TEST_F(FrameOrderTest, FixedStepsComeFromAnAccumulatorWithACap) {
    struct Stepper : engine::Behaviour {
        SD_COMPONENT(Stepper, engine::Behaviour)
    public:
        int steps = 0;
        double lastDelta = 0;
        void fixedUpdate() override {
            ++steps;
            // Inside a fixed step the delta is the step length and not the length of the frame,
            // which the test checks with frames of 0.05 s.
            lastDelta = engine::time().deltaTime();
        }
    };
    Stepper* s = nullptr;
    loadFixture([&](engine::Scene& scene) { s = &scene.createObject("S").addComponent<Stepper>(); });
    // Steps taken while the fixture loaded are left out of the counts below.
    const int before = s->steps;
    frames(10, 0.05); // 0.5 s: 25 steps of 0.02 s
    EXPECT_EQ(s->steps - before, 25);
    EXPECT_DOUBLE_EQ(s->lastDelta, 0.02);

    frame(5.0); // a five-second stall counts as a third of a second at most (plus the 1/60 s left over)
    // 1/3 + 1/60 = 0.35 s, which holds 17 whole steps of 0.02 s. The remaining 0.01 s stays in the
    // accumulator.
    EXPECT_EQ(s->steps - before, 25 + 17);
    EXPECT_NEAR(engine().time().deltaTime(), 1.0 / 3.0, 1e-9);

    // With game time stopped nothing is added to the accumulator, so the count stays at 25 + 17 =
    // 42, while the unscaled delta keeps running.
    engine().time().setTimeScale(0.0f);
    const double gameTime = engine().time().time();
    frames(10, 0.05);
    EXPECT_EQ(s->steps - before, 42);
    EXPECT_DOUBLE_EQ(engine().time().time(), gameTime);
    EXPECT_NEAR(engine().time().unscaledDeltaTime(), 0.05, 1e-12);

    engine().time().setTimeScale(2.0f);
    frames(10, 0.01); // 0.2 s of game time
    // 10 * 0.01 * 2 = 0.2 s, with the 0.01 s kept from before, gives 10 more steps: 42 + 10 = 52.
    EXPECT_EQ(s->steps - before, 52);
}

class Listener : public engine::Behaviour {
    SD_COMPONENT(Listener, engine::Behaviour)

public:
    std::vector<std::string> heard;
    // Only names bound here can be reached by text; Amount shows a message that carries an
    // argument.
    static void bindMethods(engine::MethodTable& t) {
        t.bind("Ping", &Listener::Ping);
        t.bind("Amount", &Listener::Amount);
    }
    void Ping() { heard.push_back("Ping"); }
    void Amount(int n) { heard.push_back("Amount " + std::to_string(n)); }
};

// Knows Ping but not Amount, so a message can reach one behaviour of the object and pass the other
// by.
class Other : public engine::Behaviour {
    SD_COMPONENT(Other, engine::Behaviour)

public:
    int pings = 0;
    static void bindMethods(engine::MethodTable& t) { t.bind("Ping", &Other::Ping); }
    void Ping() { ++pings; }
};

using MessagingTest = EngineTest;

TEST_F(MessagingTest, NamedMessagesReachEveryBehaviourThatHasTheName) {
    Listener* l = nullptr;
    Other* o = nullptr;
    loadFixture([&](engine::Scene& s) {
        auto& target = s.createObject("Target");
        l = &target.addComponent<Listener>();
        o = &target.addComponent<Other>();
    });
    auto& target = l->gameObject();
    target.sendMessage("Ping");
    target.sendMessage("Amount", 1000);
    o->setEnabled(false);
    target.sendMessage("Ping"); // a disabled behaviour still receives messages
    EXPECT_THAT(l->heard, ElementsAre("Ping", "Amount 1000", "Ping"));
    // Two pings, one of them while disabled. Disabling stops the engine's own callbacks, not named
    // messages.
    EXPECT_EQ(o->pings, 2);

    target.sendMessage("ShowBannerViewNonStatic");
    EXPECT_TRUE(log().contains("SendMessage ShowBannerViewNonStatic has no receiver!", engine::LogLevel::Error));
    // Cleared because the error just provoked contains the very text that the next check requires
    // to be absent.
    log().clear();
    target.sendMessage("Nothing", {}, engine::SendMessageOptions::DontRequireReceiver);
    EXPECT_FALSE(log().contains("no receiver"));
}

TEST_F(MessagingTest, EventsCallTheirBindingsInOrderAndSkipDestroyedTargets) {
    Listener* a = nullptr;
    Listener* b = nullptr;
    loadFixture([&](engine::Scene& s) {
        a = &s.createObject("A").addComponent<Listener>();
        b = &s.createObject("B").addComponent<Listener>();
    });
    std::vector<std::string> order;
    engine::Event<> clicked;
    // Targets can be bound by method name, looked up at run time, or by member pointer, checked by
    // the compiler. A plain function can be added beside them.
    clicked.connect(*a, "Ping");
    clicked.addListener([&] { order.push_back("lambda"); });
    clicked.connect(*b, &Listener::Ping);
    clicked.connect(*b, "NotThere"); // logged, not bound
    EXPECT_EQ(clicked.listenerCount(), 3u);
    clicked.invoke();
    EXPECT_EQ(a->heard.size(), 1u);
    EXPECT_EQ(b->heard.size(), 1u);
    EXPECT_TRUE(log().contains("Listener.NotThere couldn't be called", engine::LogLevel::Error));

    // The object is destroyed and a frame run before the event fires again. From here on b must
    // not be dereferenced, so the checks look at a and the lambda.
    engine().destroy(b->gameObject());
    frame();
    clicked.invoke(); // b is gone: its binding is skipped, the rest still run
    EXPECT_EQ(a->heard.size(), 2u);
    EXPECT_EQ(order.size(), 2u);

    // An event with a type hands its argument on to the listeners.
    engine::Event<float> changed;
    float got = 0;
    changed.addListener([&](float v) { got = v; });
    changed.invoke(0.75f);
    EXPECT_FLOAT_EQ(got, 0.75f);
}

} // namespace
