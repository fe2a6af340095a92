/*
 * Loads small scenes with hinge and fixed joints and checks that a joint holds under a load below
 * its break force and is gone once the load exceeds it. A joint given no connected body ties its
 * object to the world. The breaking tests watch the joint through a Ref, which turns false when it
 * breaks, and run 0.02 s frames before they look.
 */
#include "PhysicsFixtures.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace physics_fixtures;

namespace {

class JointTest : public testing_support::EngineTest {};

// A 1 m square door of 20 kg hinged to the world along its left edge (a vertical axis),
// standing in the path of a ball.
HingeJoint& makeDoor(Scene& s, float breakForce) {
    auto& door = s.createObject("Door");
    door.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    door.addComponent<Rigidbody>(20.0f);
    door.addComponent<BoxCollider>(glm::vec3(1.0f, 1.0f, 0.1f));
    auto& hinge = door.addComponent<HingeJoint>();
    // Half the 1 m width to the left in the door's own space, which puts the axis on its edge at x
    // = -0.5.
    hinge.setAnchor({-0.5f, 0.0f, 0.0f});
    hinge.setAxis({0.0f, 1.0f, 0.0f});
    hinge.setBreakForce(breakForce);
    return hinge;
}

TEST_F(JointTest, HingeSwingsUnderAGentleHitAndBreaksUnderAStrongOne) {
    struct Case {
        const char* name;
        float ballMass, ballSpeed;
        bool breaks;
    };
    for (const Case& c :
         {Case{"a football", 2.0f, 5.0f, false}, Case{"a cannon ball", 200.0f, 40.0f, true}}) {
        SCOPED_TRACE(c.name);
        HingeJoint* hinge = nullptr;
        Rigidbody* ball = nullptr;
        loadFixture([&](Scene& s) {
            hinge = &makeDoor(s, 20000.0f);
            auto& o = s.createObject("Ball");
            // At x = 0.25 the ball strikes 0.75 m from the axis, so the hit turns the door.
            o.transform().setLocalPosition({0.25f, 1.0f, -3.0f});
            ball = &o.addComponent<Rigidbody>(c.ballMass);
            ball->setUseGravity(false);
            o.addComponent<SphereCollider>(0.2f);
        });
        // The raw pointer must not be used after a break, so the Ref is asked instead and the door
        // is looked up now, while the hinge still exists.
        Ref<HingeJoint> ref(hinge);
        GameObject& door = hinge->gameObject();
        frames(20, 0.02);
        EXPECT_NEAR(door.transform().position().y, 1.0f, 0.01f) << "the hinge holds the door up";
        ball->setVelocity({0.0f, 0.0f, c.ballSpeed});
        // The gap is 3 m less the ball's radius and half the door's thickness, 2.75 m; the slower
        // ball crosses it in 0.55 s of these 0.8 s.
        frames(40, 0.02);
        EXPECT_EQ(!ref, c.breaks);
        if (c.breaks) {
            EXPECT_EQ(door.getComponent<HingeJoint>(), nullptr);
            EXPECT_TRUE(log().contains("HingeJoint on 'Door' broke"));
            // The scene has no floor, so one more second of falling, about 4.9 m, takes the door
            // well below 0.
            frames(50, 0.02);
            EXPECT_LT(door.transform().position().y, 0.0f) << "free of its hinge, the door falls";
        } else {
            // Still on its hinge, swung open about the left edge, which has not moved.
            const glm::vec3 edge = door.transform().transformPoint({-0.5f, 0.0f, 0.0f});
            EXPECT_NEAR(edge.x, -0.5f, 0.02f);
            EXPECT_NEAR(edge.z, 0.0f, 0.02f);
            EXPECT_GT(std::fabs(ref->angle()), 1.0f);
        }
    }
}

TEST_F(JointTest, FixedJointHoldsWhatItCanAndLetsGoOfWhatItCannot) {
    // A 10 kg box hung from the world, and one hung from it: the top joint carries 196 N.
    struct Case {
        float breakForce;
        bool breaks;
    };
    // The load of 2 x 10 kg x 9.81 = 196 N lies between the two limits: 500 holds it, 150 does
    // not.
    for (const Case& c : {Case{500.0f, false}, Case{150.0f, true}}) {
        SCOPED_TRACE(c.breakForce);
        FixedJoint* top = nullptr;
        GameObject* lower = nullptr;
        loadFixture([&](Scene& s) {
            auto& upper = makeBox(s, "Upper", {0.0f, 5.0f, 0.0f}, 10.0f);
            top = &upper.addComponent<FixedJoint>();
            top->setBreakForce(c.breakForce);
            lower = &makeBox(s, "Lower", {0.0f, 4.0f, 0.0f}, 10.0f);
            // This joint carries only the lower box, 98 N, and gets no break force here, so the
            // top joint is the one being tested.
            lower->addComponent<FixedJoint>().setConnectedBody(upper.getComponent<Rigidbody>());
        });
        Ref<FixedJoint> ref(top);
        frames(30, 0.02);
        EXPECT_EQ(!ref, c.breaks);
        // Either way the lower box's own joint holds it 1 m under the upper one.
        GameObject* upper = GameObject::find("Upper");
        EXPECT_NEAR(upper->transform().position().y - lower->transform().position().y, 1.0f, 0.02f);
        if (c.breaks) {
            // A fall of nearly 0.6 s covers about 1.7 m, which takes the upper box from 5 to
            // roughly 3.3.
            EXPECT_LT(upper->transform().position().y, 4.0f) << "both fall once the top joint lets go";
        } else {
            EXPECT_NEAR(upper->transform().position().y, 5.0f, 0.02f);
        }
    }
}

TEST_F(JointTest, JointWithoutABodyOfItsOwnSaysSoAndJoinsNothing) {
    loadFixture([&](Scene& s) {
        auto& post = s.createObject("Post");
        post.addComponent<BoxCollider>();
        post.addComponent<HingeJoint>();
    });
    frames(5, 0.02);
    // Five frames but one message: the complaint must not be repeated every step.
    EXPECT_EQ(log().count("HingeJoint on 'Post' needs a Rigidbody on the same object"), 1);
}

} // namespace
