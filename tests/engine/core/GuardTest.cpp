// Game code that throws something other than a standard exception (an int, a class of its own):
// every guard catches it, the log names what was thrown, and the frame goes on.

#include "engine/core/CaughtError.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using testing_support::EngineTest;

struct OwnError {
    int code;
};

// Throws the int 7 from the one place named by `throwsIn`, every time it gets there.
class Thrower : public engine::Behaviour {
    SD_COMPONENT(Thrower, engine::Behaviour)

public:
    std::string throwsIn;
    int updates = 0;

    static void bindMethods(engine::MethodTable& t) { t.bind("Timed", &Thrower::Timed); }

    void start() override {
        if (throwsIn == "timed call") invoke("Timed", 0.0);
        if (throwsIn == "routine") startCoroutine(failing());
        if (throwsIn == "wait condition") startCoroutine(waitsOnAThrow());
    }
    void update() override {
        ++updates;
        throwIf("update");
    }
    void lateUpdate() override { throwIf("late update"); }
    void Timed() { throw 7; }

private:
    void throwIf(const char* where) const {
        if (throwsIn == where) throw 7;
    }
    engine::Routine failing() {
        co_await engine::NextFrame{};
        throw 7;
    }
    engine::Routine waitsOnAThrow() {
        co_await engine::WaitUntil{[]() -> bool { throw 7; }};
    }
};

class GuardTest : public EngineTest {};

TEST_F(GuardTest, AnIntThrownAnywhereInGameCodeIsLoggedByTypeAndTheFrameGoesOn) {
    struct Case {
        const char* where;
        const char* logged;
    };
    const Case cases[] = {
        {"update", "Exception in Thrower.update: an exception of type int (not a standard exception)"},
        {"late update", "Exception in Thrower.lateUpdate: an exception of type int"},
        {"timed call", "Exception in Thrower.Timed: an exception of type int"},
        {"routine", "Routine of Thrower stopped by an error: an exception of type int"},
        {"wait condition", "Routine of Thrower stopped by an error in its wait condition: an exception of type int"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        restart();
        Thrower* thrower = nullptr;
        loadFixture([&](engine::Scene& s) { thrower = &s.createObject("T").addComponent<Thrower>(); thrower->throwsIn = c.where; });
        frames(3);
        EXPECT_TRUE(log().contains(c.logged, engine::LogLevel::Error));
        EXPECT_EQ(thrower->updates, 3) << "the frames went on";
    }
}

TEST_F(GuardTest, AListenerThatThrowsIsLoggedAndTheNextListenerStillRuns) {
    Thrower* thrower = nullptr;
    loadFixture([&](engine::Scene& s) { thrower = &s.createObject("T").addComponent<Thrower>(); });
    engine::Event<> clicked;
    int ran = 0;
    clicked.addListener([] { throw OwnError{3}; });
    clicked.connect(*thrower, "Timed");
    clicked.addListener([&ran] { ++ran; });
    EXPECT_NO_THROW(clicked.invoke());
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log().contains("Exception in an event listener: an exception of type ", engine::LogLevel::Error));
    EXPECT_TRUE(log().contains("OwnError (not a standard exception)"));
    EXPECT_TRUE(log().contains("Exception in Thrower.event: an exception of type int"));
}

TEST(CaughtError, AStandardExceptionSaysWhatAndAnythingElseSaysItsType) {
    const auto describe = [](auto thrown) {
        try {
            throw thrown;
        } catch (...) {
            return engine::describeCaughtException();
        }
    };
    EXPECT_EQ(describe(std::runtime_error("boom")), "boom");
    EXPECT_EQ(describe(7), "an exception of type int (not a standard exception)");
    EXPECT_EQ(describe("text"), "an exception of type char const* (not a standard exception)");
    EXPECT_EQ(describe(std::string("text")),
              "an exception of type std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > "
              "(not a standard exception)");
}

} // namespace
