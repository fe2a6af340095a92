// Lifecycle order, enable/disable rules and the per-frame walks.

#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>

#include <map>

namespace {

using testing_support::EngineTest;
using ::testing::ElementsAre;

// Recorder hooks reach the running test's list through this pointer, because the engine builds the
// components and gives them no link to the fixture. A test loads a scene, drives frames or
// switches, then compares what take() returns with the exact expected sequence, so an extra, lost
// or reordered call fails it. The fixture sets the pointer and clears it again; while it is null,
// record drops the call.
std::vector<std::string>* g_calls = nullptr;

void record(const std::string& who, const char* what) {
    if (g_calls) g_calls->push_back(who + "." + what);
}

/// Records every lifecycle call it gets, under its object's name.
class Recorder : public engine::Behaviour {
    SD_COMPONENT(Recorder, engine::Behaviour)

public:
    std::string who() const { return gameObject().name(); }
    void awake() override { record(who(), "awake"); }
    void onEnable() override { record(who(), "onEnable"); }
    void start() override { record(who(), "start"); }
    void update() override { record(who(), "update"); }
    void lateUpdate() override { record(who(), "lateUpdate"); }
    void onDisable() override { record(who(), "onDisable"); }
    void onDestroy() override { record(who(), "onDestroy"); }
};

/// Also records the fixed steps.
class StepRecorder : public Recorder {
    SD_COMPONENT(StepRecorder, Recorder)

public:
    // Kept out of Recorder, so the tests that use a plain Recorder need not count how many fixed
    // steps a frame owes.
    void fixedUpdate() override { record(who(), "fixedUpdate"); }
};

/// Overrides no per-frame hook.
class Quiet : public engine::Behaviour {
    // Serves as ballast for the walk counts: it is a live, enabled behaviour that should add
    // nothing to any hook's list.
    SD_COMPONENT(Quiet, engine::Behaviour)
};

class LifecycleTest : public EngineTest {
protected:
    LifecycleTest() { g_calls = &calls; }
    // Runs before the calls member and the EngineTest base are destroyed, so a hook that fires
    // later in the teardown finds null instead of a dead vector.
    ~LifecycleTest() override { g_calls = nullptr; }
    // Hands over the list and leaves an empty one, so each expectation covers only the calls made
    // since the previous take().
    std::vector<std::string> take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, SceneObjectsWakeAfterTheBuildWithTheirFieldsSet) {
    std::string seenInAwake;
    struct Reader : engine::Behaviour {
        SD_COMPONENT(Reader, engine::Behaviour)
    public:
        std::string label;
        std::string* out = nullptr;
        // Dereferences out unchecked, which is sound only if awake waits until the build function
        // has filled in the fields.
        void awake() override { *out = label; }
    };
    loadFixture([&](engine::Scene& s) {
        // Both fields are set after addComponent has returned. Were awake called inside
        // addComponent, out would still be null and label empty.
        auto& r = s.createObject("A").addComponent<Reader>();
        r.out = &seenInAwake;
        r.label = "set after addComponent";
    });
    EXPECT_EQ(seenInAwake, "set after addComponent");
}

TEST_F(LifecycleTest, FirstFrameRunsAwakeEnableStartThenTheFrameHooksInOrder) {
    loadFixture([](engine::Scene& s) { s.createObject("A").addComponent<StepRecorder>(); });
    // Loading alone wakes and enables the object; start waits for the first frame.
    EXPECT_THAT(take(), ElementsAre("A.awake", "A.onEnable"));
    // A frame of 0.02 owes one fixed step, which runs after start and before update. The 0.001
    // that follows is too little for another, so only the two frame hooks run.
    frame(0.02);
    EXPECT_THAT(take(), ElementsAre("A.start", "A.fixedUpdate", "A.update", "A.lateUpdate"));
    frame(0.001); // no fixed step owed yet
    EXPECT_THAT(take(), ElementsAre("A.update", "A.lateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectsGetNothingUntilActivatedAndStartRunsOnce) {
    engine::GameObject* obj = nullptr;
    loadFixture([&](engine::Scene& s) {
        obj = &s.createObject("A");
        obj->addComponent<Recorder>();
        // Switched off while the scene is still being built, so the object reaches the waking pass
        // inactive and even awake is held back.
        obj->setActive(false);
    });
    frames(3);
    EXPECT_TRUE(take().empty());

    obj->setActive(true);
    EXPECT_THAT(take(), ElementsAre("A.awake", "A.onEnable"));
    frame();
    EXPECT_THAT(take(), ElementsAre("A.start", "A.update", "A.lateUpdate"));

    // Both switches call their hook at once, before the frame. Neither awake nor start is
    // repeated, since each runs once in a component's life.
    obj->setActive(false);
    obj->setActive(true);
    frame();
    EXPECT_THAT(take(), ElementsAre("A.onDisable", "A.onEnable", "A.update", "A.lateUpdate"));
}

TEST_F(LifecycleTest, ParentActivationCascadesAndDisabledBehavioursStayQuiet) {
    engine::GameObject* parent = nullptr;
    Recorder* childRecorder = nullptr;
    loadFixture([&](engine::Scene& s) {
        parent = &s.createObject("P");
        auto& child = s.createObject("C", parent);
        childRecorder = &child.addComponent<Recorder>();
    });
    // Drops the C.awake and C.onEnable calls of the load.
    take();
    parent->setActive(false);
    EXPECT_FALSE(parent->child(0).activeInHierarchy());
    // The child's own switch stays on; only the state it inherits from the parent changed. That is
    // why turning the parent on again is enough to bring it back.
    EXPECT_TRUE(parent->child(0).activeSelf());
    EXPECT_THAT(take(), ElementsAre("C.onDisable"));

    childRecorder->setEnabled(false); // changing the switch of an inactive object calls nothing
    // The child's object becomes active again but its behaviour is still disabled, so two whole
    // frames pass without a call.
    parent->setActive(true);
    frames(2);
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(childRecorder->isActiveAndEnabled());

    // onEnable comes at once. Start follows in the next frame because the parent was switched off
    // before any frame had run, so the behaviour had never started.
    childRecorder->setEnabled(true);
    frame();
    EXPECT_THAT(take(), ElementsAre("C.onEnable", "C.start", "C.update", "C.lateUpdate"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    struct Killer : engine::Behaviour {
        SD_COMPONENT(Killer, engine::Behaviour)
    public:
        engine::Ref<engine::GameObject> victim;
        void update() override {
            // This update runs again in the second frame, when the victim is gone, so the
            // reference is tested before it is used.
            if (victim) engine::destroy(victim.get());
        }
    };
    loadFixture([](engine::Scene& s) {
        // The killer runs first; the victim still gets its update and late update this frame.
        auto& killer = s.createObject("K").addComponent<Killer>();
        auto& victim = s.createObject("V");
        victim.addComponent<Recorder>();
        killer.victim = &victim;
    });
    take();
    frame();
    // Although destroy is called before V's own update, V finishes the frame first, then gets
    // onDisable followed by onDestroy.
    EXPECT_THAT(take(), ElementsAre("V.start", "V.update", "V.lateUpdate", "V.onDisable", "V.onDestroy"));
    EXPECT_EQ(engine::GameObject::find("V"), nullptr);
    frame();
    EXPECT_TRUE(take().empty());
}

TEST_F(LifecycleTest, ComponentsAddedDuringAPassAreWalkedFromTheNextPass) {
    struct Spawner : engine::Behaviour {
        SD_COMPONENT(Spawner, engine::Behaviour)
    public:
        bool done = false;
        void update() override {
            // Update runs in the second frame too; without the flag it would create another "New"
            // and its calls would mix with those of the first.
            if (done) return;
            done = true;
            // Created outside a scene build, so there is no later waking pass to wait for: awake
            // and onEnable run inside addComponent.
            engine::GameObject::create("New").addComponent<Recorder>();
        }
    };
    loadFixture([](engine::Scene& s) { s.createObject("S").addComponent<Spawner>(); });
    frame();
    // Made during update: awake and onEnable at once, start before late update, update next frame.
    EXPECT_THAT(take(), ElementsAre("New.awake", "New.onEnable", "New.start", "New.lateUpdate"));
    frame();
    EXPECT_THAT(take(), ElementsAre("New.update", "New.lateUpdate"));
}

TEST_F(LifecycleTest, AHookIsWalkedClassByClassInTheOrderTheClassesCameAndEachClassInTheOrderItsBehavioursCame) {
    struct Spawner : engine::Behaviour {
        SD_COMPONENT(Spawner, engine::Behaviour)
    public:
        bool done = false;
        void update() override {
            if (std::exchange(done, true)) return;
            engine::GameObject::create("A3").addComponent<Recorder>(); // its class is walked after this one
        }
    };
    loadFixture([](engine::Scene& s) {
        s.createObject("S").addComponent<Spawner>();
        s.createObject("A1").addComponent<Recorder>();
        s.createObject("B1").addComponent<StepRecorder>();
        s.createObject("A2").addComponent<Recorder>();
        s.createObject("B2").addComponent<StepRecorder>();
    });
    auto updates = [&] {
        frame();
        std::vector<std::string> seen;
        for (const std::string& call : take())
            if (call.ends_with(".update")) seen.push_back(call.substr(0, call.find('.')));
        return seen;
    };
    // A3 joins a class still to be walked in the same pass, and waits for the next pass.
    EXPECT_THAT(updates(), ElementsAre("A1", "A2", "B1", "B2"));
    EXPECT_THAT(updates(), ElementsAre("A1", "A2", "A3", "B1", "B2"));
    std::map<std::string, engine::GameObject*> objects; // find() sees active objects only
    for (const char* a : {"A1", "A2", "A3"}) objects[a] = engine::GameObject::find(a);
    auto setActive = [&](const char* name, bool active) { objects.at(name)->setActive(active); };
    setActive("A1", false);
    setActive("A1", true);
    EXPECT_THAT(updates(), ElementsAre("A2", "A3", "A1", "B1", "B2"));
    // A class keeps its place while none of its behaviours is walked.
    for (const char* a : {"A1", "A2", "A3"}) setActive(a, false);
    EXPECT_THAT(updates(), ElementsAre("B1", "B2"));
    setActive("A2", true);
    EXPECT_THAT(updates(), ElementsAre("A2", "B1", "B2"));
}

TEST_F(LifecycleTest, OnlyBehavioursThatOverrideAHookAreWalkedForIt) {
    loadFixture([](engine::Scene& s) {
        for (int i = 0; i < 50; ++i) s.createObject("q" + std::to_string(i)).addComponent<Quiet>();
        s.createObject("R").addComponent<Recorder>();
    });
    // Of the 51 behaviours only the Recorder overrides update, so one is walked. Neither class
    // overrides the GUI hook, which leaves that list empty.
    EXPECT_EQ(engine().walkedCount(engine::kHookUpdate), 1u);
    EXPECT_EQ(engine().walkedCount(engine::kHookGui), 0u);
    engine::GameObject::find("R")->setActive(false);
    // The count is read after a full frame, so the test does not demand that the list shrinks at
    // the moment of deactivation.
    frame();
    EXPECT_EQ(engine().walkedCount(engine::kHookUpdate), 0u);
}

TEST_F(LifecycleTest, AnErrorInOneBehaviourIsLoggedAndTheFrameGoesOn) {
    struct Broken : engine::Behaviour {
        SD_COMPONENT(Broken, engine::Behaviour)
    public:
        engine::Ref<engine::GameObject> never;
        // The reference is never assigned, so using it throws from inside update.
        void update() override { never->setActive(false); }
    };
    loadFixture([](engine::Scene& s) {
        // B is created before R, so its error comes up before R's turn and would cost R its update
        // if it ended the pass.
        s.createObject("B").addComponent<Broken>();
        s.createObject("R").addComponent<Recorder>();
    });
    take();
    frame();
    EXPECT_THAT(take(), ElementsAre("R.start", "R.update", "R.lateUpdate"));
    EXPECT_TRUE(log().contains("MissingReferenceException in Broken.update", engine::LogLevel::Error));
}

TEST_F(LifecycleTest, FindsActiveObjectsByNamePathAndTag) {
    loadFixture([](engine::Scene& s) {
        auto& hud = s.createObject("HUD");
        auto& ok = s.createObject("Ok", &hud);
        ok.setTag("Button");
        auto& hidden = s.createObject("Hidden");
        hidden.setTag("Button");
        hidden.setActive(false);
    });
    // A bare name finds an object at any depth, here a child of HUD; a name with a slash is
    // followed from parent to child.
    EXPECT_NE(engine::GameObject::find("Ok"), nullptr);
    EXPECT_NE(engine::GameObject::find("HUD/Ok"), nullptr);
    EXPECT_EQ(engine::GameObject::find("Hidden"), nullptr);
    // Two objects carry the tag, but Hidden is inactive and is left out, as it is by find.
    EXPECT_EQ(engine::GameObject::findGameObjectsWithTag("Button").size(), 1u);
    EXPECT_EQ(engine::GameObject::find("HUD/Nope"), nullptr);
}

TEST_F(LifecycleTest, TemplatesMakeFreshWokenCopies) {
    int awakened = 0;
    struct Counter : engine::Behaviour {
        SD_COMPONENT(Counter, engine::Behaviour)
    public:
        int* count = nullptr;
        // Needs count to be set, and the builder sets it only after addComponent, so a copy may
        // wake only once its builder is done.
        void awake() override { ++*count; }
    };
    auto dialogue = engine::makePrefab("Dialogue", [&](engine::GameObject& root) {
        auto& panel = engine::GameObject::create("Panel", &root);
        panel.addComponent<Counter>().count = &awakened;
    });
    loadFixture([](engine::Scene&) {});
    auto& a = engine::instantiate(dialogue);
    auto& b = engine::instantiate(dialogue);
    // One wake for each copy. A template that woke its own objects would push the count past 2.
    EXPECT_EQ(awakened, 2);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.name(), "Dialogue");
    EXPECT_NE(a.findChild("Panel"), nullptr);
}

} // namespace
