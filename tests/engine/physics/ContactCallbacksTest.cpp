#include "PhysicsFixtures.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestEngine.h"

#include <functional>

using namespace engine;
using namespace physics_fixtures;

namespace {

class ContactCallbacksTest : public testing_support::EngineTest {
protected:
    /// A trigger zone 2 m wide around x = 5, tagged "Zone", with a recorder.
    GameObject& makeZone(Scene& s) {
        auto& zone = s.createObject("Zone");
        zone.setTag("Zone");
        zone.transform().setLocalPosition({5.0f, 0.0f, 0.0f});
        zone.addComponent<BoxCollider>(glm::vec3(2.0f)).setIsTrigger(true);
        zone.addComponent<Recorder>();
        return zone;
    }
};

// On its first collision, destroys what hit it at once and drops a new box.
class Smasher : public Behaviour {
    SD_COMPONENT(Smasher, Behaviour)
public:
    int* hits = nullptr;
    void onCollisionEnter(const Collision& c) override {
        if (++*hits > 1) return;
        Engine& e = Engine::current();
        e.destroyImmediate(*c.gameObject);
        makeBox(e.activeScene(), "Second", {3.0f, 2.0f, 0.0f});
    }
};

// Calls a function when its object's trigger is entered.
class OnEnter : public Behaviour {
    SD_COMPONENT(OnEnter, Behaviour)
public:
    std::function<void(Collider&)> call;
    void onTriggerEnter(Collider& other) override { call(other); }
};

struct CrossingCase {
    const char* name;
    bool zoneIsTrigger; // else the zone is a solid post and the mover carries the trigger
    // Builds the moving thing; the test tags it "PlayerCar" and gives it a recorder.
    std::function<GameObject&(Scene&)> build;
    // Moves it for one 0.02 s step along x, in the direction given.
    std::function<void(GameObject&, float direction)> move;
};

void setVelocityX(GameObject& o, float dir) {
    o.getComponent<Rigidbody>()->setVelocity({5.0f * dir, 0.0f, 0.0f});
}

TEST_F(ContactCallbacksTest, TriggersReportOneEnterAndOneExitPerCrossingWithTags) {
    const CrossingCase cases[] = {
        {"dynamic ball through a zone", true,
         [](Scene& s) -> GameObject& {
             auto& ball = s.createObject("Ball");
             ball.addComponent<Rigidbody>(1.0f).setUseGravity(false);
             ball.addComponent<SphereCollider>(0.25f);
             return ball;
         },
         setVelocityX},
        {"kinematic block through a zone", true,
         [](Scene& s) -> GameObject& {
             auto& block = s.createObject("Block");
             block.addComponent<Rigidbody>().setIsKinematic(true);
             block.addComponent<BoxCollider>(glm::vec3(0.5f));
             return block;
         },
         [](GameObject& o, float dir) {
             o.transform().translate({0.1f * dir, 0.0f, 0.0f});
         }},
        {"trigger on a moving body past a post", false,
         [](Scene& s) -> GameObject& {
             // The body's solid part passes beside the post; only its trigger child meets it.
             auto& carrier = s.createObject("Carrier");
             carrier.addComponent<Rigidbody>(1.0f).setUseGravity(false);
             carrier.addComponent<SphereCollider>(0.2f, glm::vec3(0.0f, 0.0f, -1.5f));
             auto& sensor = s.createObject("Sensor", &carrier);
             sensor.setTag("PlayerCar"); // zones read the tag of the collider's own object
             sensor.addComponent<BoxCollider>(glm::vec3(0.5f, 0.5f, 3.5f)).setIsTrigger(true);
             sensor.addComponent<Recorder>();
             return carrier;
         },
         setVelocityX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* mover = nullptr;
        GameObject* zone = nullptr;
        loadFixture([&](Scene& s) {
            zone = &makeZone(s);
            if (!c.zoneIsTrigger) {
                zone->getComponent<BoxCollider>()->setIsTrigger(false);
                zone->getComponent<BoxCollider>()->setSize({0.2f, 4.0f, 0.2f});
            }
            mover = &c.build(s);
            mover->setTag("PlayerCar");
            mover->addComponent<Recorder>();
        });
        // Across and back again: two crossings.
        for (float dir : {1.0f, -1.0f})
            for (int i = 0; i < 100; ++i) {
                c.move(*mover, dir);
                frame(0.02);
            }
        auto* zoneLog = zone->getComponent<Recorder>();
        auto* moverLog = mover->getComponent<Recorder>();
        for (Recorder* log : {zoneLog, moverLog}) {
            EXPECT_EQ(log->count("enter"), 2) << log->gameObject().name();
            EXPECT_EQ(log->count("exit"), 2) << log->gameObject().name();
            EXPECT_EQ(log->count("collision"), 0) << log->gameObject().name();
            ASSERT_EQ(log->entries.size(), 4u);
            for (std::size_t i = 0; i < 4; ++i)
                EXPECT_EQ(log->entries[i].what, i % 2 == 0 ? "enter" : "exit");
        }
        for (const auto& e : zoneLog->entries)
            EXPECT_EQ(e.otherTag, "PlayerCar");
        for (const auto& e : moverLog->entries)
            EXPECT_EQ(e.otherTag, "Zone");
    }
}

TEST_F(ContactCallbacksTest, CollisionEnterCarriesTheImpactVelocityTheBodyObjectAndContacts) {
    // A crate whose collider sits on a child falls 5 m onto the floor: it meets it at 9.9 m/s.
    GameObject* crate = nullptr;
    GameObject* shell = nullptr;
    GameObject* floor = nullptr;
    loadFixture([&](Scene& s) {
        floor = &makeFloor(s);
        floor->addComponent<Recorder>();
        crate = &s.createObject("Crate");
        crate->setTag("PlayerCar");
        crate->transform().setLocalPosition({0.0f, 5.5f, 0.0f});
        crate->addComponent<Rigidbody>(3.0f);
        crate->addComponent<Recorder>();
        shell = &s.createObject("Shell", crate);
        shell->setTag("Shell");
        shell->addComponent<BoxCollider>(glm::vec3(1.0f));
        shell->addComponent<Recorder>();
    });
    frames(250, 0.02); // the fall, and a long rest on the floor
    const float impact = std::sqrt(2.0f * 9.81f * 5.0f);

    auto* floorLog = floor->getComponent<Recorder>();
    ASSERT_EQ(floorLog->count("collision"), 1) << "resting on the floor is one contact, reported once";
    const Collision& onFloor = floorLog->entries[0].collision;
    EXPECT_EQ(onFloor.gameObject, crate) << "the other body's object, not the collider's";
    EXPECT_EQ(onFloor.collider, shell->getComponent<BoxCollider>());
    EXPECT_EQ(onFloor.rigidbody, crate->getComponent<Rigidbody>());
    EXPECT_EQ(floorLog->entries[0].otherTag, "PlayerCar");
    EXPECT_NEAR(onFloor.relativeVelocity.y, -impact, 0.4f);
    EXPECT_NEAR(glm::length(glm::vec2(onFloor.relativeVelocity.x, onFloor.relativeVelocity.z)), 0.0f, 0.05f);
    ASSERT_FALSE(onFloor.contacts.empty());
    for (const auto& p : onFloor.contacts) {
        EXPECT_NEAR(p.point.y, 0.0f, 0.2f);
        EXPECT_NEAR(p.normal.y, -1.0f, 0.01f) << "from the crate towards the floor";
        EXPECT_EQ(p.thisCollider, floor->getComponent<BoxCollider>());
    }

    // Both the collider's object and the body's object hear it, seeing the floor coming up.
    for (GameObject* o : {crate, shell}) {
        auto* log = o->getComponent<Recorder>();
        ASSERT_EQ(log->count("collision"), 1) << o->name();
        const Collision& seen = log->entries[0].collision;
        EXPECT_EQ(seen.gameObject, floor);
        EXPECT_EQ(seen.rigidbody, nullptr);
        EXPECT_NEAR(seen.relativeVelocity.y, impact, 0.4f);
        for (const auto& p : seen.contacts)
            EXPECT_NEAR(p.normal.y, 1.0f, 0.01f);
    }
}

TEST_F(ContactCallbacksTest, NothingIsReportedToOrAboutInactiveOrDestroyedObjects) {
    GameObject* zone = nullptr;
    GameObject* ball = nullptr;
    Recorder* disabledLog = nullptr;
    loadFixture([&](Scene& s) {
        zone = &makeZone(s);
        disabledLog = &zone->addComponent<Recorder>();
        disabledLog->setEnabled(false);
        ball = &s.createObject("Ball");
        ball->transform().setLocalPosition({5.0f, 0.0f, 0.0f});
        ball->addComponent<Rigidbody>().setUseGravity(false);
        ball->addComponent<SphereCollider>(0.25f);
        ball->addComponent<Recorder>();
    });
    auto* zoneLog = zone->getComponents<Recorder>()[0];
    frames(3, 0.02);
    EXPECT_EQ(zoneLog->count("enter"), 1);
    EXPECT_TRUE(disabledLog->entries.empty()) << "a disabled behaviour hears nothing";

    // Switched off inside the zone: no exit for either side. Back on: a fresh enter.
    ball->setActive(false);
    frames(3, 0.02);
    EXPECT_EQ(zoneLog->count("exit"), 0);
    ball->setActive(true);
    frames(3, 0.02);
    EXPECT_EQ(zoneLog->count("enter"), 2);
    EXPECT_EQ(ball->getComponent<Recorder>()->count("exit"), 0);

    // A second ball is destroyed by the zone as it enters (a pickup): its own behaviours hear
    // nothing, and it never exits.
    auto& pickup = engine().activeScene().createObject("Pickup");
    pickup.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    pickup.addComponent<Rigidbody>().setUseGravity(false);
    pickup.addComponent<SphereCollider>(0.25f);
    auto& pickupLog = pickup.addComponent<Recorder>();
    zone->addComponent<OnEnter>().call = [](Collider& other) {
        if (other.gameObject().name() == "Pickup") engine::destroy(&other.gameObject());
    };
    // Zone components hear first (it was made first); the pickup is gone by its turn.
    pickup.getComponent<Rigidbody>()->setVelocity({10.0f, 0.0f, 0.0f});
    Ref<GameObject> pickupRef(&pickup);
    const int exitsBefore = zoneLog->count("exit");
    for (int i = 0; i < 60 && pickupRef; ++i) {
        EXPECT_TRUE(pickupLog.entries.empty());
        frame(0.02);
    }
    EXPECT_FALSE(pickupRef);
    frames(5, 0.02);
    EXPECT_EQ(zoneLog->count("exit"), exitsBefore);
}

TEST_F(ContactCallbacksTest, CallbacksMayRemakeTheWorldTheyAreCalledFrom) {
    // On the first touch the floor's behaviour destroys the crate at once and drops another.
    GameObject* floor = nullptr;
    loadFixture([&](Scene& s) {
        floor = &makeFloor(s);
        makeBox(s, "First", {0.0f, 1.0f, 0.0f});
    });
    int hits = 0;
    floor->addComponent<Smasher>().hits = &hits;
    frames(150, 0.02);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(GameObject::find("First"), nullptr);
    ASSERT_NE(GameObject::find("Second"), nullptr);
    EXPECT_NEAR(GameObject::find("Second")->transform().position().y, 0.5f, 0.02f);
}

} // namespace
