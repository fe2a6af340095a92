// Transforms: world and local poses through a hierarchy, and Euler angles.

#include "tests/support/TestEngine.h"

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <vector>

namespace {

using testing_support::EngineTest;
using engine::Transform;

// Each component must be within eps on its own; this is not a limit on the distance between the
// points.
bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

// Euler angles compared as rotations, so 360 and 0 (or gimbal-equivalent sets) agree.
bool sameRotation(const glm::quat& a, const glm::quat& b) { return std::fabs(glm::dot(a, b)) > 0.9999f; }

using TransformTest = EngineTest;

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
    // Includes negative angles, angles over 180 and a pitch of exactly 90, where yaw and roll turn
    // about the same axis and can't be told apart.
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {0, 0, 45}, {10, 20, 30}, {350, 181, 5},
                               {89, 45, 0}, {-30, -60, -90}, {90, 30, 0}};
    for (const auto& e : cases) {
        glm::quat q = Transform::fromEulerDegrees(e);
        glm::vec3 back = Transform::toEulerDegrees(q);
        // The angles themselves may differ from the input: -30 can come back as 330. So both sets
        // are turned into quaternions and compared, with a quaternion and its negative counting as
        // equal.
        EXPECT_TRUE(sameRotation(q, Transform::fromEulerDegrees(back))) << e.x << "," << e.y << "," << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            // The range is half open, so a full turn must be reported as 0 and not as 360.
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // Yaw turns +Z (forward) towards +X (right).
    EXPECT_TRUE(near(Transform::fromEulerDegrees({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}));
}

TEST_F(TransformTest, WorldPoseFollowsTheParentAndReparentingKeepsIt) {
    loadFixture([](engine::Scene& s) {
        auto& base = s.createObject("Base");
        base.transform().setPosition({10, 0, 0});
        base.transform().setEulerAngles({0, 90, 0});
        base.transform().setLocalScale({2, 2, 2});
        auto& arm = s.createObject("Arm", &base);
        arm.transform().setLocalPosition({0, 0, 1});
        s.createObject("Loose").transform().setPosition({1, 2, 3});
    });
    auto& base = *engine::GameObject::find("Base");
    auto& arm = *engine::GameObject::find("Arm");
    // The local offset (0, 0, 1) is doubled by the scale to (0, 0, 2), turned by the yaw to (2, 0,
    // 0) and added to the base at (10, 0, 0).
    EXPECT_TRUE(near(arm.transform().position(), {12, 0, 0}));
    EXPECT_TRUE(near(arm.transform().forward(), {1, 0, 0}));

    auto& loose = *engine::GameObject::find("Loose");
    // By default the world pose is kept and the local one is recalculated. The world scale
    // therefore stays 1 under a parent scaled by 2.
    loose.setParent(&base);
    EXPECT_TRUE(near(loose.transform().position(), {1, 2, 3}));
    EXPECT_TRUE(near(loose.transform().lossyScale(), {1, 1, 1}));
    base.transform().setPosition({0, 0, 0});
    // Once attached, the object follows its parent: the base moved by -10 along X, so 1 becomes
    // -9.
    EXPECT_TRUE(near(loose.transform().position(), {-9, 2, 3}));

    loose.setParent(nullptr, false);
    EXPECT_EQ(loose.parent(), nullptr);
    arm.setParent(&arm); // refused, logged
    // The refused call must leave the old parent in place and not detach the object.
    EXPECT_EQ(arm.parent(), &base);
    EXPECT_TRUE(log().contains("own descendant", engine::LogLevel::Error));
}

// World matrices are kept between reads; every change above an object must still reach it.
TEST_F(TransformTest, KeptWorldMatricesFollowEveryChangeAboveThem) {
    // The leaf sits two levels below the top, so a change to either ancestor has to reach it.
    loadFixture([](engine::Scene& s) {
        auto& top = s.createObject("Top");
        auto& middle = s.createObject("Middle", &top);
        s.createObject("Leaf", &middle).transform().setLocalPosition({0, 0, 1});
        s.createObject("Other").transform().setLocalPosition({0, 5, 0});
    });
    auto& top = engine::GameObject::find("Top")->transform();
    auto& middle = engine::GameObject::find("Middle")->transform();
    auto& leaf = engine::GameObject::find("Leaf")->transform();
    auto& other = *engine::GameObject::find("Other");
    // The pose the leaf should have, worked out from the locals without anything kept.
    auto expected = [&] {
        // Starts from the identity and multiplies in each object's translation, rotation and
        // scale, in that order, so a point is scaled first, then turned, then moved.
        glm::mat4 m(1.0f);
        std::vector<const Transform*> chain;
        // Walks from the leaf up but inserts at the front, so the chain ends up with the root
        // first, which is the order the multiplication needs.
        for (const Transform* t = &leaf; t; t = t->parent()) chain.insert(chain.begin(), t);
        for (const Transform* t : chain)
            m = m * glm::translate(glm::mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                glm::scale(glm::mat4(1.0f), t->localScale());
        return glm::vec3(m * glm::vec4(0, 0, 0, 1));
    };
    // The changes build on each other, so their order matters: the new parent can only be moved to
    // effect after the middle has been put under it. The first three put the leaf at (3, 0, 1),
    // (4, 0, 0) and (5, 0, 0).
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"top moved", [&] { top.setLocalPosition({3, 0, 0}); }},
        {"top turned", [&] { top.setLocalEulerAngles({0, 90, 0}); }},
        {"middle scaled", [&] { middle.setLocalScale({2, 2, 2}); }},
        {"middle placed in the world", [&] { middle.setPosition({0, 1, 0}); }},
        {"middle turned in the world", [&] { middle.setRotation(Transform::fromEulerDegrees({30, 0, 0})); }},
        {"middle moved under another parent", [&] { middle.gameObject().setParent(&other, false); }},
        {"the new parent moved", [&] { other.transform().translate({0, 0, 7}); }},
        {"middle back at the top", [&] { middle.gameObject().setParent(nullptr, false); }},
    };
    for (const auto& [what, change] : changes) {
        (void)leaf.position(); // keeps the matrices of the whole chain
        // The position was read just before this, so a matrix that isn't brought up to date by the
        // change would give the old pose in the checks below.
        change();
        EXPECT_TRUE(near(leaf.position(), expected(), 1e-4f)) << what;
        // Checks the way back from world to local as well: the leaf's own position must map to its
        // local origin after each change.
        EXPECT_TRUE(near(leaf.inverseTransformPoint(leaf.position()), {0, 0, 0}, 1e-4f)) << what;
    }
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    loadFixture([](engine::Scene& s) { s.createObject("Cam").transform().setPosition({0, 5, -10}); });
    auto& cam = engine::GameObject::find("Cam")->transform();
    // The target differs from the camera only along Z, by 20, so forward must be +Z.
    cam.lookAt({0, 5, 10});
    EXPECT_TRUE(near(cam.forward(), {0, 0, 1}));
    // Now the target is 10 away along X at the same height, so the camera turns about the vertical
    // and its up direction stays +Y.
    cam.lookAt({10, 5, -10});
    EXPECT_TRUE(near(cam.forward(), {1, 0, 0}));
    EXPECT_TRUE(near(cam.up(), {0, 1, 0}));
}

} // namespace
