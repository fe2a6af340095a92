// The sliding prop, frame by frame.

#include "game/garage/MovementHandler.h"

#include "tests/support/TestEngine.h"

namespace {

class MovementHandlerTest : public testing_support::EngineTest {
protected:
    game::MovementHandler& slider(float lower, float upper) {
        game::MovementHandler* handler = nullptr;
        loadFixture([&](engine::Scene& scene) {
            auto& o = scene.createObject("Slider");
            o.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
            handler = &o.addComponent<game::MovementHandler>();
            handler->lowerLimit = lower;
            handler->upperLimit = upper;
        });
        return *handler;
    }
    static float height(const game::MovementHandler& h) { return h.transform().localPosition().y; }
};

TEST_F(MovementHandlerTest, ALegLasts120FramesAt60AndHeadsForTheLowerEndFirst) {
    auto& h = slider(0.0f, 15.0f);
    EXPECT_EQ(h.upperLimitPosition, glm::vec3(1.0f, 15.0f, 0.0f));
    // The first leg heads for the lower end, where it already is.
    frames(119);
    EXPECT_FALSE(h.movingToUpperLimit);
    frame();
    EXPECT_TRUE(h.movingToUpperLimit);
    EXPECT_FLOAT_EQ(height(h), 0.0f);
    // Slow at first: after ten frames about a third of the way.
    frames(10);
    EXPECT_NEAR(height(h), 15.0f * 0.37f, 1.0f);
    frames(110);
    EXPECT_FLOAT_EQ(height(h), 15.0f); // the last frame of a leg lands on its end
    EXPECT_FALSE(h.movingToUpperLimit);
}

TEST_F(MovementHandlerTest, EqualLimitsStayPutAndStillFlip) {
    auto& h = slider(4.0f, 4.0f);
    frames(120 + 120);
    EXPECT_FLOAT_EQ(height(h), 4.0f);
    EXPECT_FALSE(h.movingToUpperLimit) << "two legs flip twice";
}

TEST_F(MovementHandlerTest, PausedItStandsStillThenJumpsTheRestOfTheWay) {
    auto& h = slider(0.0f, 10.0f);
    frames(120); // to the upper end next
    engine().time().setTimeScale(0.0f);
    frames(300);
    EXPECT_FLOAT_EQ(height(h), 0.0f);
    EXPECT_GT(h.fracJourney, 100.0f);
    engine().time().setTimeScale(1.0f);
    frame();
    EXPECT_FLOAT_EQ(height(h), 10.0f);
}

} // namespace
