#include "PhysicsFixtures.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace physics_fixtures;

namespace {

class RigidbodyTest : public testing_support::EngineTest {};

// Pushes its body once, in its first fixed update.
class Pusher : public Behaviour {
    SD_COMPONENT(Pusher, Behaviour)
public:
    Rigidbody* body = nullptr;
    glm::vec3 force{0.0f};
    int steps = 0;
    void fixedUpdate() override {
        if (steps++ == 0) body->addForce(force);
    }
};

TEST_F(RigidbodyTest, FallingBoxLandsOnTheFloorAndComesToRest) {
    GameObject* box = nullptr;
    loadFixture([&](Scene& s) {
        makeFloor(s);
        box = &makeBox(s, "Box", {0.0f, 3.0f, 0.0f}, 2.0f);
    });
    frames(120, 0.02);
    const auto& t = box->transform();
    EXPECT_NEAR(t.position().y, 0.5f, 0.02f);
    EXPECT_NEAR(t.position().x, 0.0f, 0.01f);
    EXPECT_LT(glm::length(box->getComponent<Rigidbody>()->velocity()), 0.05f);
    // Upright: the box landed flat and stayed so.
    EXPECT_GT(glm::dot(t.up(), glm::vec3(0, 1, 0)), 0.999f);
}

TEST_F(RigidbodyTest, CollidersOnChildrenMakeOneBodyWithTheirCentreOfMass) {
    // A dumbbell: the body on the parent, two balls on children, one heavier side by volume.
    GameObject* root = nullptr;
    SphereCollider* big = nullptr;
    loadFixture([&](Scene& s) {
        makeFloor(s);
        root = &s.createObject("Dumbbell");
        root->transform().setLocalPosition({0.0f, 2.0f, 0.0f});
        root->addComponent<Rigidbody>(10.0f);
        auto& left = s.createObject("Left", root);
        left.transform().setLocalPosition({-1.0f, 0.0f, 0.0f});
        big = &left.addComponent<SphereCollider>(0.5f);
        auto& right = s.createObject("Right", root);
        right.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
        right.addComponent<SphereCollider>(0.25f);
    });
    auto* body = root->getComponent<Rigidbody>();
    EXPECT_EQ(big->attachedRigidbody(), body);
    EXPECT_LT(body->centerOfMass().x, -0.5f) << "the big ball outweighs the small one";
    frames(200, 0.02);
    // Both balls rest on the floor, carried by the one body: the children moved with the root.
    EXPECT_NEAR(big->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(root->findChild("Right")->transform().position().y, 0.25f, 0.03f);
    EXPECT_EQ(PhysicsWorld::find(engine())->bulletObjectCount(), 2u) << "floor and one body";
}

TEST_F(RigidbodyTest, CollidersFollowActivationAndEnabling) {
    GameObject* floor = nullptr;
    GameObject* box = nullptr;
    loadFixture([&](Scene& s) {
        floor = &makeFloor(s);
        box = &makeBox(s, "Box", {0.0f, 0.5f, 0.0f});
    });
    frames(200, 0.02);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(box->getComponent<Rigidbody>()->isSleeping());

    // Without its collider the floor is not there, and the box sleeping on it wakes and falls.
    floor->getComponent<BoxCollider>()->setEnabled(false);
    frames(30, 0.02);
    EXPECT_LT(box->transform().position().y, -0.5f);

    // Back on, with the box lifted clear again: it lands on it as before.
    floor->getComponent<BoxCollider>()->setEnabled(true);
    box->transform().setPosition({0.0f, 1.0f, 0.0f});
    box->getComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
    frames(60, 0.02);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);

    // An inactive body neither falls nor blocks; active again, it carries on from where it was.
    box->setActive(false);
    frames(20, 0.02);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(PhysicsWorld::find(engine())->bulletObjectCount(), 1u);
    box->setActive(true);
    frames(20, 0.02);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, GameCodeThatMovesAnObjectTeleportsItsBody) {
    GameObject* box = nullptr;
    loadFixture([&](Scene& s) {
        makeFloor(s);
        box = &makeBox(s, "Box", {0.0f, 0.5f, 0.0f});
    });
    frames(5, 0.02);
    box->transform().setPosition({30.0f, 0.5f, -4.0f});
    frames(5, 0.02);
    EXPECT_NEAR(box->transform().position().x, 30.0f, 0.01f);
    EXPECT_NEAR(box->transform().position().z, -4.0f, 0.01f);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, StaticCollidersFollowGameCodeThatMovesOrResizesThem) {
    GameObject* tile = nullptr;
    GameObject* box = nullptr;
    loadFixture([&](Scene& s) {
        tile = &s.createObject("Tile");
        tile->transform().setLocalPosition({0.0f, -0.5f, 0.0f});
        tile->addComponent<BoxCollider>(glm::vec3(2.0f, 1.0f, 2.0f));
        box = &makeBox(s, "Box", {0.0f, 0.5f, 0.0f});
    });
    frames(150, 0.02);
    ASSERT_TRUE(box->getComponent<Rigidbody>()->isSleeping());

    // Twice as tall (a pulsing prop): its top rises to 0.5 and lifts the box.
    tile->transform().setLocalScale({1.0f, 2.0f, 1.0f});
    frames(30, 0.02);
    EXPECT_NEAR(box->transform().position().y, 1.0f, 0.05f);

    // Slid away (a moving platform): the box, asleep on it again, wakes and falls.
    frames(150, 0.02);
    tile->transform().setLocalPosition({10.0f, -0.5f, 0.0f});
    frames(40, 0.02);
    EXPECT_LT(box->transform().position().y, -1.0f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
    GameObject* pusher = nullptr;
    GameObject* box = nullptr;
    loadFixture([&](Scene& s) {
        makeFloor(s);
        pusher = &makeBox(s, "Pusher", {-2.0f, 0.5f, 0.0f});
        pusher->getComponent<Rigidbody>()->setIsKinematic(true);
        box = &makeBox(s, "Box", {0.0f, 0.5f, 0.0f});
    });
    for (int i = 0; i < 100; ++i) {
        pusher->transform().translate({0.04f, 0.0f, 0.0f}); // 2 m/s at 50 steps a second
        frame(0.02);
    }
    EXPECT_NEAR(pusher->transform().position().x, 2.0f, 1e-4f) << "physics never moves a kinematic body";
    EXPECT_GT(box->transform().position().x, 2.9f) << "the box was shoved ahead of it";
}

TEST_F(RigidbodyTest, NothingMovesAtTimeScaleZero) {
    GameObject* box = nullptr;
    loadFixture([&](Scene& s) { box = &makeBox(s, "Box", {0.0f, 10.0f, 0.0f}); });
    engine().time().setTimeScale(0.0f);
    frames(30, 0.02);
    EXPECT_FLOAT_EQ(box->transform().position().y, 10.0f);
    engine().time().setTimeScale(1.0f);
    frames(50, 0.02);
    // A second of free fall: 4.9 m.
    EXPECT_NEAR(box->transform().position().y, 10.0f - 4.905f, 0.15f);
}

TEST_F(RigidbodyTest, FastBodiesDoNotTunnelThroughAThinWall) {
    // 150 m/s is 3 m per step against a wall 5 cm thick: a plain ball (Bullet's own sweep) and a
    // ball carried off-centre on a child (a compound body, swept by the world).
    GameObject* plain = nullptr;
    GameObject* compound = nullptr;
    loadFixture([&](Scene& s) {
        auto& wall = s.createObject("Wall");
        wall.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
        wall.addComponent<BoxCollider>(glm::vec3(0.05f, 10.0f, 40.0f));
        plain = &s.createObject("Plain");
        plain->addComponent<Rigidbody>(1.0f).setUseGravity(false);
        plain->addComponent<SphereCollider>(0.2f);
        compound = &s.createObject("Compound");
        compound->transform().setLocalPosition({0.0f, 0.0f, 5.0f});
        compound->addComponent<Rigidbody>(1.0f).setUseGravity(false);
        auto& child = s.createObject("Ball", compound);
        child.transform().setLocalPosition({0.0f, 0.3f, 0.0f});
        child.addComponent<SphereCollider>(0.2f);
        compound->getComponent<Rigidbody>()->setCenterOfMass({0.0f, 0.1f, 0.0f});
        for (GameObject* o : {plain, compound})
            o->getComponent<Rigidbody>()->setVelocity({150.0f, 0.0f, 0.0f});
    });
    frames(20, 0.02);
    EXPECT_LT(plain->transform().position().x, 10.0f);
    EXPECT_LT(compound->transform().position().x, 10.0f);
}

TEST_F(RigidbodyTest, ForcesAndImpulsesChangeVelocityByMass) {
    Rigidbody* body = nullptr;
    loadFixture([&](Scene& s) {
        auto& o = s.createObject("Puck");
        body = &o.addComponent<Rigidbody>(4.0f);
        body->setUseGravity(false);
        o.addComponent<SphereCollider>(0.5f);
    });
    body->addForce({0.0f, 0.0f, 8.0f}, ForceMode::Impulse); // 2 m/s on 4 kg
    EXPECT_NEAR(body->velocity().z, 2.0f, 1e-5f);
    body->addForce({0.0f, 0.0f, 3.0f}, ForceMode::VelocityChange);
    EXPECT_NEAR(body->velocity().z, 5.0f, 1e-5f);
    // 40 N on 4 kg for one 0.02 s step: 0.2 m/s more.
    auto& pusher = body->gameObject().addComponent<Pusher>();
    pusher.body = body;
    pusher.force = {40.0f, 0.0f, 0.0f};
    frame(0.02);
    EXPECT_NEAR(body->velocity().x, 0.2f, 1e-3f);
}

} // namespace

namespace {

class PhysicsLifecycleTest : public testing_support::EngineTest {};

TEST_F(PhysicsLifecycleTest, SceneLoadsAndDestructionLeaveNothingBehind) {
    GameObject* keeper = nullptr;
    loadFixture([&](Scene& s) {
        makeFloor(s);
        for (int i = 0; i < 5; ++i)
            makeBox(s, "Box", {static_cast<float>(i) * 2.0f, 0.5f, 0.0f});
        keeper = &makeBox(s, "Keeper", {0.0f, 3.0f, 5.0f});
        auto& zone = s.createObject("Zone");
        zone.addComponent<BoxCollider>(glm::vec3(30.0f, 4.0f, 30.0f)).setIsTrigger(true);
    });
    engine().dontDestroyOnLoad(*keeper);
    frames(20, 0.02);
    auto* world = PhysicsWorld::find(engine());
    EXPECT_EQ(world->bulletObjectCount(), 8u);

    // Just the body goes: its collider stays behind as scenery.
    GameObject* first = GameObject::find("Box");
    engine::destroy(first->getComponent<Rigidbody>());
    frames(5, 0.02);
    EXPECT_EQ(world->bulletObjectCount(), 8u);
    EXPECT_EQ(first->getComponent<BoxCollider>()->attachedRigidbody(), nullptr);

    engine().scenes().registerScene("Next", [](Scene& s) { makeFloor(s); });
    engine().scenes().loadScene("Next");
    frames(60, 0.02);
    EXPECT_EQ(world->bulletObjectCount(), 2u) << "the new floor and the body that survives loads";
    EXPECT_NEAR(keeper->transform().position().y, 0.5f, 0.02f) << "landed on the new floor";
}

} // namespace
