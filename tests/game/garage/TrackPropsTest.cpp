// The moving track props frame by frame, the breakable joints and the stunt camera.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/DamageManager.h"
#include "game/garage/JointsManager.h"
#include "game/garage/PendulumHandler.h"
#include "game/garage/PropMath.h"
#include "game/garage/RotateLoop.h"
#include "game/garage/RotationHandler.h"
#include "game/garage/RotationToandFro.h"
#include "game/garage/ScaleUpDown.h"
#include "game/garage/StuntCamChange.h"
#include "tests/support/TestEngine.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using namespace game::propmath;

// Builds tiny scenes in code, sets the public fields of one behaviour and steps the engine by
// hand, so that expected angles, sizes and scores follow from frame counts. The order matters: a
// prop is created, its fields are set, and only then does the first frame run, because behaviours
// take up their settings on it. The interpolation helpers are checked on their own without an
// engine. The joint tests share a static damage score that outlives each scene, so their builder
// resets it. The camera test moves bodies in and out of a trigger by setting positions.
class TrackPropsTest : public testing_support::EngineTest {
protected:
    // Returns a reference to a component of the new scene's object, which this fixture does not
    // own. The pointer is filled inside the callback, so loadFixture has to run it before
    // returning.
    template <class T> T& prop(const glm::vec3& euler = glm::vec3(0.0f)) {
        T* behaviour = nullptr;
        loadFixture([&](engine::Scene& s) {
            auto& o = s.createObject("Prop");
            // The orientation is set before the component is added, so the behaviour never sees
            // the object unturned.
            o.transform().setLocalEulerAngles(euler);
            behaviour = &o.addComponent<T>();
        });
        return *behaviour;
    }
    /// The angle between two orientations, in degrees.
    static float angleBetween(const glm::quat& a, const glm::quat& b) {
        // The dot product of two unit quaternions is the cosine of half the angle, hence the
        // factor 2. The absolute value is taken because q and -q are the same orientation, which
        // keeps the result within 0 to 180. The cap at 1 stops rounding, such as 1.0000001, from
        // making acos return NaN.
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
    }
};

TEST(PropMathTest, InterpolationsClampTurnTheShortWayAndPingPong) {
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 0.5f), 3.0f);
    // A factor outside 0 to 1 is clamped, so 7 gives the end value and -1 the start value, with no
    // overshoot.
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 7.0f), 4.0f);
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, -1.0f), 2.0f);
    struct AngleCase {
        float a, b, t, expected;
    };
    // The difference is reduced to the short way and added to the start without wrapping the
    // result. From 350 to 10 is +20, so halfway is 360 and not 0; from 0 to 190 is -170; from 720
    // to 10 is +10, giving 730. A factor of 2 still stops at the end.
    for (const AngleCase& c :
         {AngleCase{350, 10, 0.5f, 360}, AngleCase{10, 350, 0.5f, 0}, AngleCase{0, 180, 0.5f, 90},
          AngleCase{0, 190, 1.0f, -170}, AngleCase{-30, 30, 2.0f, 30}, AngleCase{720, 10, 1.0f, 730}}) {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b);
        EXPECT_NEAR(lerpAngle(c.a, c.b, c.t), c.expected, 1e-4f);
    }
    // With length 0.1 the value rises to 0.1 and falls back over a period of 0.2: 0.15 gives 0.05
    // on the way down, and 0.25 gives 0.05 on the next rise. A negative time mirrors, so -0.05
    // also gives 0.05.
    for (const auto& [t, expected] : {std::pair{0.0f, 0.0f},
                                      {0.05f, 0.05f},
                                      {0.1f, 0.1f},
                                      {0.15f, 0.05f},
                                      {0.2f, 0.0f},
                                      {0.25f, 0.05f},
                                      {-0.05f, 0.05f}}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(pingpong(t, 0.1f), expected, 1e-5f);
    }
}

TEST_F(TrackPropsTest, ASwingAcrossZeroTurnsTheShortWayAndALegLastsAFixedNumberOfFrames) {
    // From 350 degrees about y, 20 degrees further lands on 10: through 0, never through 180.
    auto& p = prop<game::PendulumHandler>({0.0f, 350.0f, 0.0f});
    p.speed = 0.0625f; // 16 frames a leg
    p.upperLimit = 20.0f;
    frame(); // the limits are fixed when first enabled
    const glm::quat start = engine::Transform::fromEulerDegrees({0.0f, 350.0f, 0.0f});
    const glm::quat end = engine::Transform::fromEulerDegrees({0.0f, 10.0f, 0.0f});
    // The frame that fixed the limits counts towards the leg: 1 + 14 = 15 frames leave the
    // direction unchanged, and the next one, the 16th, flips it.
    frames(14);
    EXPECT_FALSE(p.movingToUpperLimit) << "the first leg heads for the lower end, where it stands";
    frames(1);
    EXPECT_TRUE(p.movingToUpperLimit);
    for (int i = 0; i < 16; ++i) {
        frame(0.25); // long frames, so the leg goes most of the way
        const glm::quat now = p.transform().localRotation();
        // On the short arc the distances to both ends add up to the full 20 degrees, with half a
        // degree spare for rounding. On the long way round they would add up to far more, for
        // instance 170 + 170 at 180 degrees.
        EXPECT_LE(angleBetween(now, start) + angleBetween(now, end), 20.5f)
            << "on the short arc, frame " << i;
    }
    EXPECT_FALSE(p.movingToUpperLimit) << "a leg of 16 frames";
    EXPECT_GT(angleBetween(p.transform().localRotation(), start), 5.0f) << "it moved towards 10";

    // The leg's length does not depend on the frame rate.
    auto& q = prop<game::PendulumHandler>();
    // A quarter of a leg per frame makes four frames a leg. One normal frame and two of 1/20 s
    // leave it unfinished, and the fourth ends it, although the frames differ in length.
    q.speed = 0.25f;
    frames(1);
    frames(2, 1.0 / 20.0);
    EXPECT_FALSE(q.movingToUpperLimit);
    frames(1, 1.0 / 20.0);
    EXPECT_TRUE(q.movingToUpperLimit);
}

TEST_F(TrackPropsTest, SpinsTurnAtTheirRatesAndStandStillWhenTimeStops) {
    auto& spin = prop<game::RotationHandler>();
    spin.speed = 10.0f; // counts twice: 100 degrees a second about z
    const glm::quat before = spin.transform().localRotation();
    frames(30, 0.01); // 0.3 s: 30 degrees
    EXPECT_NEAR(angleBetween(before, spin.transform().localRotation()), 30.0f, 0.05f);
    // Multiplying by the inverse of the first orientation leaves just the turn made since, and its
    // axis shows which way the prop spun. The sign is dropped because the check covers the axis,
    // not the direction.
    const glm::vec3 axis = glm::axis(glm::inverse(before) * spin.transform().localRotation());
    EXPECT_NEAR(std::abs(axis.z), 1.0f, 1e-3f);
    engine().time().setTimeScale(0.0f);
    const glm::quat paused = spin.transform().localRotation();
    frames(20);
    EXPECT_NEAR(angleBetween(paused, spin.transform().localRotation()), 0.0f, 1e-3f);
    // The clock belongs to the engine, not to the prop, so it must run again before the next
    // behaviour is tested.
    engine().time().setTimeScale(1.0f);

    // RotateLoop: its x axis is its own, y and z are the world's.
    auto& loop = prop<game::RotateLoop>({0.0f, 0.0f, 90.0f}); // own x points along world y
    loop.Speed = 45.0f;
    loop.RotateY = true;
    // Taken before any frame runs, so it is the starting direction, world up after the 90 degree
    // turn about z.
    const glm::vec3 ownX = loop.transform().right();
    frames(20, 0.1); // 2 s: 90 degrees about the world's vertical
    EXPECT_NEAR(
        angleBetween(engine::Transform::fromEulerDegrees({0.0f, 0.0f, 90.0f}), loop.transform().rotation()),
        90.0f, 0.1f);
    // The angle alone cannot tell the two axes apart, since a turn about the prop's own y would
    // also measure 90 degrees. That turn would swing the own x axis away and bring this dot
    // product to 0.
    EXPECT_NEAR(glm::dot(loop.transform().right(), ownX), 1.0f, 1e-3f)
        << "a turn about world y keeps the own x axis, which lies along it";
}

TEST_F(TrackPropsTest, APulseSwingsTheSizeBetweenOneAndOnePointOneEveryTwoSeconds) {
    auto& pulse = prop<game::ScaleUpDown>();
    std::vector<float> sizes;
    for (int i = 0; i < 240; ++i) { // four seconds at 60 frames a second
        frame();
        sizes.push_back(pulse.transform().localScale().x);
        EXPECT_EQ(pulse.transform().localScale(), glm::vec3(sizes.back())) << "the same in every direction";
    }
    // Going up and down by 0.1 within 120 frames averages 0.2 / 120, about 0.0017 a frame. The
    // tolerance of 0.002 allows for a turning point that falls between two frames.
    EXPECT_NEAR(*std::min_element(sizes.begin(), sizes.end()), 1.0f, 2e-3f);
    EXPECT_NEAR(*std::max_element(sizes.begin(), sizes.end()), 1.1f, 2e-3f);
    // Sizes 120 frames apart, two seconds, must match, which proves the period and not just the
    // range.
    for (int i = 0; i < 120; ++i)
        EXPECT_NEAR(sizes[static_cast<std::size_t>(i)], sizes[static_cast<std::size_t>(i + 120)], 1e-4f);
    engine().time().setTimeScale(0.0f);
    frames(30);
    EXPECT_FLOAT_EQ(pulse.transform().localScale().x, sizes.back()) << "game time stopped, the size too";
}

TEST_F(TrackPropsTest, RockingHandsTheTweenItsArguments) {
    auto& rock = prop<game::RotationToandFro>();
    // Both fields are set before the first frame because the tween is started from them on that
    // frame.
    rock.Rotation = {0.0f, 0.0f, 30.0f};
    rock.AnimationTime = 2.0f;
    frame();
    EXPECT_TRUE(engine::tween::isTweening(rock.gameObject()));
    EXPECT_EQ(rock.tweenArgs.number("easeType"), 5.0);
    EXPECT_EQ(rock.tweenArgs.number("looptype"), 2.0);
    EXPECT_EQ(rock.tweenArgs.flag("islocal"), true);
    frames(120); // one swing: at the target
    EXPECT_NEAR(rock.transform().localEulerAngles().z, 30.0f, 0.5f);
    frames(120); // and back
    EXPECT_NEAR(rock.transform().localEulerAngles().z, 0.0f, 0.5f);
}

// Points at parts of the scene that build() made, without owning them. Both pointers are null
// until the scene callback has run.
struct JointProp {
    game::JointsManager* manager = nullptr;
    engine::Rigidbody* body = nullptr;
};

class JointsTest : public testing_support::EngineTest {
protected:
    game::DamageManager* damage = nullptr;

    /// A 50 kg sign held to the world by the joints asked for, each breaking above 2000 N.
    JointProp build(bool hinge, bool fixed) {
        JointProp p;
        loadFixture([&](engine::Scene& s) {
            auto& gc = s.createObject("GameController");
            damage = &gc.addComponent<game::DamageManager>();
            auto& sign = s.createObject("Sign");
            sign.transform().setLocalPosition({0.0f, 5.0f, 0.0f});
            p.body = &sign.addComponent<engine::Rigidbody>(50.0f);
            // Without gravity the sign stays put in the case with no joints, and the joints carry
            // no load until the test pushes it.
            p.body->setUseGravity(false);
            sign.addComponent<engine::BoxCollider>(glm::vec3(2.0f, 1.0f, 0.2f));
            if (hinge) sign.addComponent<engine::HingeJoint>().setBreakForce(2000.0f);
            if (fixed) sign.addComponent<engine::FixedJoint>().setBreakForce(2000.0f);
            // Added after the joints, so they are already on the object whenever the manager looks
            // for them.
            p.manager = &sign.addComponent<game::JointsManager>();
        });
        frames(5, 0.02);
        // The score is static and still holds what the previous case paid. Clearing it after the
        // settling frames makes each case start from 0.
        game::DamageManager::damageScore = 0.0f;
        return p;
    }
    float score() const { return game::DamageManager::damageScore.get(); }
};

TEST_F(JointsTest, EachBrokenJointPaysOnceAndAPropWithoutJointsNever) {
    struct Case {
        const char* what;
        bool hinge, fixed;
        float paid;
    };
    // The payments add up: 5 for a hinge and 2.5 for a fixed joint give 7.5 when both break.
    for (const Case& c : {Case{"hinge", true, false, 5.0f}, Case{"fixed", false, true, 2.5f},
                          Case{"both", true, true, 7.5f}, Case{"none", false, false, 0.0f}}) {
        SCOPED_TRACE(c.what);
        JointProp p = build(c.hinge, c.fixed);
        EXPECT_EQ(p.manager->hasHingeJoint, c.hinge);
        EXPECT_EQ(p.manager->hasFixedJoint, c.fixed);
        frames(20, 0.02);
        EXPECT_FLOAT_EQ(score(), 0.0f) << "a standing sign pays nothing";
        for (int i = 0; i < 10; ++i) { // a car ploughing through it
            // The velocity is set again on each step because the joints brake the sign. Stopping
            // 50 kg at 60 m/s within one 0.02 s step takes about 150,000 N, far above the 2000 N
            // limit.
            p.body->setVelocity({0.0f, 0.0f, 60.0f});
            frame(0.02);
        }
        frames(20, 0.02);
        EXPECT_FLOAT_EQ(score(), c.paid);
        frames(30, 0.02);
        EXPECT_FLOAT_EQ(score(), c.paid) << "paid once";
        // The flags follow the joints and drop once these have broken; in the case without joints
        // they were false from the start.
        EXPECT_FALSE(p.manager->hasHingeJoint);
        EXPECT_FALSE(p.manager->hasFixedJoint);
    }
}

TEST_F(TrackPropsTest, TheStuntCameraCutsInForThePlayersVehicleOnly) {
    engine::GameObject *vehicleCam = nullptr, *stuntCam = nullptr, *car = nullptr, *walker = nullptr;
    loadFixture([&](engine::Scene& s) {
        auto& zone = s.createObject("StuntZone");
        zone.transform().setLocalPosition({0.0f, 0.0f, 20.0f});
        zone.addComponent<engine::BoxCollider>(glm::vec3(6.0f)).setIsTrigger(true);
        auto& cut = zone.addComponent<game::StuntCamChange>();
        vehicleCam = &s.createObject("VehicleCam");
        stuntCam = &s.createObject("StuntCam");
        stuntCam->setActive(false);
        cut.Vehicle_Cam = vehicleCam;
        cut.Stunt_Cam = stuntCam;
        // Each pair holds the address of an outer pointer, so the loop fills car and walker
        // themselves. The bodies are kinematic: they stay where the test puts them and do not
        // fall.
        for (auto [object, tag] : {std::pair{&car, "PlayerCar"}, std::pair{&walker, "Player"}}) {
            *object = &s.createObject(tag);
            (*object)->setTag(tag);
            (*object)->addComponent<engine::Rigidbody>(1000.0f).setIsKinematic(true);
            (*object)->addComponent<engine::BoxCollider>(glm::vec3(1.0f));
        }
    });
    // The walker enters first and alone, so a switch at this point could only come from the wrong
    // tag.
    walker->transform().setPosition({0.0f, 0.0f, 20.0f});
    frames(5, 0.02);
    EXPECT_TRUE(vehicleCam->activeSelf());
    EXPECT_FALSE(stuntCam->activeSelf());
    car->transform().setPosition({0.0f, 0.0f, 20.0f});
    frames(5, 0.02);
    EXPECT_FALSE(vehicleCam->activeSelf());
    EXPECT_TRUE(stuntCam->activeSelf());
    // Exactly one message, although the car has stood in the zone for five frames and the walker
    // was there before it.
    EXPECT_EQ(log().countExact("Cam is changed now..."), 1);
    car->transform().setPosition({0.0f, 0.0f, 80.0f});
    frames(5, 0.02);
    EXPECT_TRUE(stuntCam->activeSelf()) << "nothing switches back during the level";
}

} // namespace
