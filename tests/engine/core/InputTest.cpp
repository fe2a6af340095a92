// Keyboard, mouse and axes, from device events and from a scripted timeline.

#include "tests/support/TestEngine.h"

namespace {

using testing_support::EngineTest;
using engine::KeyCode;

using InputTest = EngineTest;

// Device events take effect with the next frame, so each check follows a call to frame(). Down and
// up are true for that single frame, held for as long as the key is pressed.
TEST_F(InputTest, DownAndUpLastOneFrameAndHeldLastsUntilRelease) {
    auto& in = engine().input();
    in.pressKey(KeyCode::Space);
    frame();
    EXPECT_TRUE(in.getKeyDown(KeyCode::Space));
    // Keys can be asked for by name as well as by code.
    EXPECT_TRUE(in.getKey("space"));
    frame();
    EXPECT_FALSE(in.getKeyDown(KeyCode::Space));
    EXPECT_TRUE(in.getKey(KeyCode::Space));
    in.releaseKey(KeyCode::Space);
    frame();
    EXPECT_TRUE(in.getKeyUp(KeyCode::Space));
    EXPECT_FALSE(in.getKey(KeyCode::Space));
    // A tap inside one frame still shows as down and up.
    in.pressKey(KeyCode::Escape);
    // Pressed and released before any frame ran: both edges must be kept, although the key is no
    // longer held when the frame looks.
    in.releaseKey(KeyCode::Escape);
    frame();
    EXPECT_TRUE(in.getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(in.getKeyUp(KeyCode::Escape));
    EXPECT_FALSE(in.getKey(KeyCode::Escape));
}

TEST_F(InputTest, KeyAxesRampSmoothlyAndMouseAxesFollowMovement) {
    auto& in = engine().input();
    in.pressKey(KeyCode::W);
    frame(0.1);
    // The axis climbs by 3 per second: 0.1 s gives 0.3. The raw axis skips the ramp and is at 1 at
    // once.
    EXPECT_NEAR(in.getAxis("Vertical"), 0.3f, 1e-5f);
    EXPECT_EQ(in.getAxisRaw("Vertical"), 1.0f);
    frames(5, 0.1);
    // 0.6 s would give 1.8; the value stops at 1.
    EXPECT_EQ(in.getAxis("Vertical"), 1.0f);
    in.releaseKey(KeyCode::W);
    in.pressKey(KeyCode::DownArrow);
    frame(0.1);
    // At 3 per second, ramping down from 1 would still leave 0.7 after this frame. A negative
    // value is possible because a reversal starts from zero.
    EXPECT_LT(in.getAxis("Vertical"), 0.0f) << "reversing snaps through zero";

    // Sets a known starting point, so the next move has a definite distance.
    in.moveMouse({100, 100});
    frame();
    in.moveMouse({130, 80});
    in.scroll(1.5f);
    frame();
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 3.0f);
    // A tenth of the movement: 30 across gives 3. Moving from 100 to 80 is up the screen, which
    // counts as positive, so -20 gives 2.
    EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), 2.0f);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse ScrollWheel"), 1.5f);
    frame();
    // Movement belongs to the frame it happened in, and a still mouse reads zero.
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(in.getAxis("No Such Axis"), 0.0f);
}

TEST_F(InputTest, ATimelineReplaysKeysMouseAxesAndExtraCommands) {
    std::vector<std::string> clicked;
    // An extra command receives the words after its name, here the button to click.
    engine().addTimelineCommand("click", [&](const std::vector<std::string>& args) { clicked.push_back(args.at(0)); });
    engine::InputTimeline timeline;
    // The leading number is the frame on which a line applies, counted from 1, and several lines
    // may share a frame. Text after # is ignored.
    auto error = timeline.parse("# a short drive\n"
                                "2 key down w\n"
                                "3 key down left shift\n"
                                "3 axis Horizontal -0.5\n"
                                "4 mouse 10 20\n"
                                "4 mouse down 0\n"
                                "5 key up w   # lift off\n"
                                "5 click RestartButton\n"
                                "6 axis Horizontal off\n");
    ASSERT_FALSE(error) << *error;
    engine().setInputTimeline(timeline);
    auto& in = engine().input();
    frame(); // frame 1
    EXPECT_FALSE(in.getKey(KeyCode::W));
    frame();
    EXPECT_TRUE(in.getKeyDown(KeyCode::W));
    frame();
    EXPECT_TRUE(in.getKey(KeyCode::LeftShift));
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -0.5f);
    frame();
    EXPECT_TRUE(in.getMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), glm::vec2(10, 20));
    frame();
    EXPECT_TRUE(in.getKeyUp(KeyCode::W));
    EXPECT_EQ(clicked, std::vector<std::string>{"RestartButton"});
    frame();
    // Turning the override off hands the axis back to the keys, and none of its keys is held.
    EXPECT_FLOAT_EQ(in.getAxisRaw("Horizontal"), 0.0f);
}

TEST(InputTimelineText, MalformedLinesAreRefusedWithTheirLineNumber) {
    // A frame that is no number, frame zero, a frame without a command, and a negative frame after
    // blank lines.
    for (const char* text : {"x key down w\n", "0 key down w\n", "5\n", "\n\n-2 mouse 1 1\n"}) {
        engine::InputTimeline t;
        auto error = t.parse(text);
        ASSERT_TRUE(error) << text;
        EXPECT_NE(error->find("line"), std::string::npos);
    }
}

TEST_F(InputTest, CommandsThatCannotApplyAreLoggedNotFatal) {
    engine::InputTimeline timeline;
    // Parsing succeeds, although the key, the command and the button are unknown. Such errors show
    // up when the frame is played, with one message for each line.
    ASSERT_FALSE(timeline.parse("1 key down nosuchkey\n1 fly away\n1 mouse down x\n"));
    engine().setInputTimeline(timeline);
    frame();
    EXPECT_EQ(log().count("input timeline: frame 1"), 3);
}

} // namespace
