/*
 * Checks rotation tweens by stepping the engine in frames of 0.02 s and comparing the prop's
 * angles with values worked out by hand, then checks the easing curves on their own. The tween
 * tests share one pattern: propUnder() builds a fresh prop, rotateTo() starts the tween from a
 * list of names and values, and frames() moves time on. The prop's parent may be turned, which is
 * what lets local and world angles be told apart.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/Ease.h"
#include "tests/support/TestEngine.h"

#include <cmath>

using namespace engine;
namespace tw = engine::tween;

namespace {

class TweenTest : public testing_support::EngineTest {
protected:
    // Belongs to the scene and is set by propUnder(), so a test calls that first; each call points
    // it at a new prop.
    GameObject* prop = nullptr;
    void propUnder(const glm::vec3& parentEuler = glm::vec3(0.0f)) {
        loadFixture([&](Scene& s) {
            auto& stand = s.createObject("Stand");
            stand.transform().setLocalEulerAngles(parentEuler);
            prop = &s.createObject("Prop", &stand);
        });
    }
    /// Degrees the prop is turned about its local z axis, -180 to 180.
    float localZ() const {
        // An angle may come back as 0 to 360, so -10 can read as 350 and is brought back to -10.
        float z = prop->transform().localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
};

TEST_F(TweenTest, RotateToPingPongsBetweenStartAndTargetInTheGivenTime) {
    propUnder({0.0f, 90.0f, 0.0f});
    prop->transform().setLocalEulerAngles({0.0f, 0.0f, -10.0f});
    tw::rotateTo(*prop, tw::args("rotation", glm::vec3(0.0f, 0.0f, 30.0f), "time", 2.0f, "islocal", true,
                                 "easeType", 5, "looptype", 2));
    // In-out cubic from -10 to 30 and back, each swing two seconds.
    struct Sample {
        int frame; // at 0.02 s a frame
        float degrees;
    };
    // Frame 25 is 0.5 s, a quarter of a swing: 4 × 0.25³ = 0.0625 of the 40 degrees, so -7.5.
    // Frame 175 is three quarters of the way back and gives the same angle.
    const Sample samples[] = {{25, -10.0f + 40.0f * 0.0625f},  {50, 10.0f},   {100, 30.0f}, {150, 10.0f},
                              {175, -10.0f + 40.0f * 0.0625f}, {200, -10.0f}, {300, 30.0f}, {400, -10.0f}};
    int at = 0;
    for (const auto& s : samples) {
        frames(s.frame - at, 0.02);
        at = s.frame;
        EXPECT_NEAR(localZ(), s.degrees, 0.3f) << "frame " << s.frame;
        EXPECT_NEAR(prop->transform().localEulerAngles().x, 0.0f, 0.01f);
    }
    EXPECT_TRUE(tw::isTweening(*prop));
}

TEST_F(TweenTest, RunsInGameTimeAndStopsAtTimeScaleZero) {
    propUnder();
    tw::rotateTo(*prop, tw::args("rotation", glm::vec3(0.0f, 0.0f, 40.0f), "time", 2.0f, "islocal", true));
    engine().time().setTimeScale(0.0f);
    frames(100, 0.02);
    EXPECT_NEAR(localZ(), 0.0f, 1e-3f);
    engine().time().setTimeScale(0.5f);
    frames(100, 0.02); // one second of game time: half way, easing linearly
    EXPECT_NEAR(localZ(), 20.0f, 0.3f);
    engine().time().setTimeScale(1.0f);
    frames(100, 0.02);
    EXPECT_NEAR(localZ(), 40.0f, 1e-3f);
    EXPECT_FALSE(tw::isTweening(*prop)) << "played once, it is done";
}

TEST_F(TweenTest, WorldAnglesUnlessLocalAndANewTweenReplacesTheOld) {
    propUnder({0.0f, 90.0f, 0.0f});
    tw::rotateTo(*prop, tw::args("rotation", glm::vec3(0.0f, 45.0f, 0.0f), "time", 1.0f));
    frames(60, 0.02);
    EXPECT_NEAR(prop->transform().eulerAngles().y, 45.0f, 0.1f);
    // A world angle of 45 under a parent turned by 90 is -45 locally, read as 315.
    EXPECT_NEAR(prop->transform().localEulerAngles().y, 315.0f, 0.1f);

    tw::rotateTo(*prop, tw::args("rotation", glm::vec3(0.0f, 0.0f, 0.0f), "time", 1.0f, "islocal", "yes"));
    tw::rotateTo(*prop, tw::args("rotation", glm::vec3(0.0f, 10.0f, 0.0f), "time", 1.0f, "islocal", true));
    frames(60, 0.02);
    EXPECT_NEAR(prop->transform().localEulerAngles().y, 10.0f, 0.1f);
}

TEST_F(TweenTest, BadArgumentsAreLoggedAndLeftOut) {
    struct Case {
        const char* name;
        tw::TweenArgs args;
        const char* logLine;
        float degreesAfterOneSecond; // about z; NAN: untouched
    };
    // A turn of 20 over 2 s stands at 10 after one second. A 0.5 s ping-pong has gone there and
    // back to 0 by then, and a negative time, or a loop with time 0, ends at the full 20.
    const Case cases[] = {
        {"no rotation", tw::args("time", 1.0f), "needs \"rotation\"", 0.0f},
        {"unknown ease", tw::args("rotation", glm::vec3(0, 0, 20), "time", 2.0f, "easeType", 99),
         "unknown easeType", 10.0f},
        {"ease by name",
         tw::args("rotation", glm::vec3(0, 0, 20), "time", 2.0f, "easeType", "easeInOutCubic"), "", 10.0f},
        {"unknown argument", tw::args("rotation", glm::vec3(0, 0, 20), "time", 2.0f, "colour", 3),
         "unknown argument \"colour\"", 10.0f},
        {"negative time", tw::args("rotation", glm::vec3(0, 0, 20), "time", -3.0f), "\"time\" must be",
         20.0f},
        {"loop by name", tw::args("rotation", glm::vec3(0, 0, 20), "time", 0.5f, "looptype", "pingPong"), "",
         0.0f},
        {"no time to loop in", tw::args("rotation", glm::vec3(0, 0, 20), "time", 0, "looptype", 1),
         "needs a time above 0", 20.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        propUnder();
        // Cleared after the scene is loaded and before the tween starts, so the cases with an
        // empty logLine can demand a log with no entries at all.
        log().clear();
        tw::rotateTo(*prop, c.args);
        frames(50, 0.02);
        if (*c.logLine) {
            EXPECT_TRUE(log().contains(c.logLine, LogLevel::Warning));
        } else {
            EXPECT_TRUE(log().entries().empty());
        }
        EXPECT_NEAR(localZ(), c.degreesAfterOneSecond, 0.3f);
    }
}

TEST(EaseTest, EveryCurveRunsFromZeroToOneWithoutTurningBack) {
    for (int type = 0; type < tw::kEaseTypeCount; ++type) {
        SCOPED_TRACE(type);
        const auto ease = static_cast<tw::EaseType>(type);
        EXPECT_FLOAT_EQ(tw::ease(ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(tw::ease(ease, 1.0f), 1.0f);
        float last = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float t = static_cast<float>(i) / 100.0f;
            const float v = tw::ease(ease, t);
            EXPECT_GE(v, last - 1e-6f);
            last = v;
            // The in-out curves are point-symmetric about the middle.
            if (type % 3 == 2 && type < 21) {
                EXPECT_NEAR(v + tw::ease(ease, 1.0f - t), 1.0f, 1e-4f);
            }
        }
    }
    EXPECT_NEAR(tw::ease(tw::EaseType::InOutCubic, 0.25f), 0.0625f, 1e-6f);
    // The tween test above passes "easeInOutCubic", so the first letter may have either case.
    EXPECT_EQ(tw::easeTypeFromName("EaseInOutCubic"), tw::EaseType::InOutCubic);
    EXPECT_EQ(tw::easeTypeFromName("wobble"), std::nullopt);
}

} // namespace
