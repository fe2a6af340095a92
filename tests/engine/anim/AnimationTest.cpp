/*
 * Plays keyframe clips on scene objects through the engine's frame loop and checks the poses they
 * leave. A fixture builds the scene, the test looks the objects up again by name, then steps
 * frames of a fixed length so that play time is frame count times step. Clips are driven in two
 * ways, by enabling an animation component and by setting a boolean parameter on an animator.
 * Wrapping of play time is checked directly on a clip, with no frames run.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/Animator.h"
#include "tests/support/TestEngine.h"

namespace {

using Property = engine::AnimationClip::Property;

// A bay's shutter: it rolls up 3 m in 2 s while its animation is enabled.
engine::AnimationClipRef shutterOpening() {
    auto clip = engine::AnimationClip::create("ShutterOpen");
    // The name is a path below the object holding the animation: played on Bay, it moves
    // Bay/Shutter.
    clip->animate("Shutter", Property::LocalPosition, {{0.0f, {0, 0, 0}}, {2.0f, {0, 3, 0}}});
    return clip;
}

class AnimationTest : public testing_support::EngineTest {};

TEST_F(AnimationTest, EnablingPlaysFromTheStartAndDisablingStopsWhereItIs) {
    loadFixture([](engine::Scene& scene) {
        auto& bay = scene.createObject("Bay");
        scene.createObject("Shutter", &bay);
        auto& animation = bay.addComponent<engine::Animation>();
        animation.clip = shutterOpening();
        // Disabled while the scene is built, so the first 30 frames can show that having a clip is
        // not enough to play it.
        animation.setEnabled(false);
    });
    auto* animation = engine::GameObject::find("Bay")->getComponent<engine::Animation>();
    auto height = [] { return engine::GameObject::find("Bay/Shutter")->transform().localPosition().y; };
    frames(30, 1.0 / 30.0);
    EXPECT_FLOAT_EQ(height(), 0.0f) << "disabled: nothing plays";

    animation->setEnabled(true);
    frames(30, 1.0 / 30.0);
    // 30 frames of 1/30 s make 1 s of the 2 s clip. Easing symmetric about the middle gives 1.5 m
    // there, just as a straight line would.
    EXPECT_NEAR(height(), 1.5f, 1e-3f) << "half way at one second (eased: the middle is the middle)";
    animation->setEnabled(false);
    frames(30, 1.0 / 30.0);
    EXPECT_NEAR(height(), 1.5f, 1e-3f) << "stopped where it was";
    animation->setEnabled(true);
    frame(1.0 / 30.0);
    // Resuming would give a height above 1.5 m; one frame into a fresh start the shutter has
    // barely left the floor.
    EXPECT_LT(height(), 0.1f) << "enabled again: from the start";
    // 90 frames are 3 s, a second more than the clip lasts, so the exact 3 m shows that the pose
    // holds at the last key.
    frames(90, 1.0 / 30.0);
    EXPECT_FLOAT_EQ(height(), 3.0f);
    EXPECT_FALSE(animation->isPlaying()) << "a clip played once ends on its last pose";
}

TEST_F(AnimationTest, WrapModesRepeatTheClip) {
    auto clip = engine::AnimationClip::create("Pulse");
    clip->animate("", Property::LocalScale, {{0.0f, {1, 1, 1}}, {1.0f, {2, 2, 2}}});
    struct Case {
        engine::AnimationClip::WrapMode mode;
        float playTime;
        float clipTime;
    };
    // The clip is 1 s long. Once clamps 2.5 to 1; Loop drops two whole passes from 2.25, leaving
    // 0.25. PingPong runs backwards on its second pass, so 1.25 gives 2 - 1.25 = 0.75, and
    // forwards again on its third, so 2.25 gives 0.25.
    for (const Case& c : {Case{engine::AnimationClip::WrapMode::Once, 2.5f, 1.0f},
                          Case{engine::AnimationClip::WrapMode::Loop, 2.25f, 0.25f},
                          Case{engine::AnimationClip::WrapMode::PingPong, 1.25f, 0.75f},
                          Case{engine::AnimationClip::WrapMode::PingPong, 2.25f, 0.25f}}) {
        clip->wrapMode = c.mode;
        EXPECT_FLOAT_EQ(clip->wrappedTime(c.playTime), c.clipTime) << c.playTime;
    }
}

TEST_F(AnimationTest, AnimatorPlaysTheMotionOfAParameterAndWarnsOfUnknownOnes) {
    loadFixture([](engine::Scene& scene) {
        auto& head = scene.createObject("Head");
        auto& animator = head.addComponent<engine::Animator>();
        animator.addBool("LookLeft");
        auto left = engine::AnimationClip::create("Left");
        left->animate("", Property::LocalEulerAngles, {{0.0f, {0, 0, 0}}, {0.5f, {0, -45, 0}}});
        auto back = engine::AnimationClip::create("Back");
        back->animate("", Property::LocalEulerAngles, {{0.0f, {0, -45, 0}}, {0.5f, {0, 0, 0}}});
        animator.addMotion("LookLeft", true, left);
        animator.addMotion("LookLeft", false, back);
    });
    auto& head = *engine::GameObject::find("Head");
    auto* animator = head.getComponent<engine::Animator>();
    animator->setBool("LookLeft", true);
    EXPECT_TRUE(animator->getBool("LookLeft"));
    // 20 frames of 0.05 s are 1 s, twice the length of the motion, so the head has come to rest.
    frames(20, 0.05);
    // Angles read back in the range from 0 to 360, so -45 appears as 315.
    EXPECT_NEAR(head.transform().localEulerAngles().y, 315.0f, 0.01f) << "45 degrees to the left";
    animator->setBool("LookLeft", false);
    frames(20, 0.05);
    EXPECT_NEAR(head.transform().localEulerAngles().y, 0.0f, 0.01f);
    animator->setBool("LookRight", true);
    EXPECT_TRUE(log().contains("Animator on 'Head' has no parameter 'LookRight'", engine::LogLevel::Warning));
    // The refused set must not create the parameter as a side effect.
    EXPECT_FALSE(animator->getBool("LookRight"));
}

} // namespace
