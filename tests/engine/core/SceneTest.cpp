// Scene loading, survival across loads, and asynchronous loads.

#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>

namespace {

using testing_support::EngineTest;

// Samples the progress of an asynchronous load from inside the scene that the load will replace.
class Loader : public engine::Behaviour {
    SD_COMPONENT(Loader, engine::Behaviour)

public:
    // Shared, like the samples below, so that a test can take copies that outlive this component.
    std::shared_ptr<engine::SceneLoad> load;
    std::shared_ptr<std::vector<float>> progressSeen = std::make_shared<std::vector<float>>();
    bool resumedAfterLoad = false;

    // Takes one sample at the start and one each frame until the load is done. The name must be
    // registered, since loadSceneAsync returns nullptr for an unknown one and the result is used
    // at once.
    engine::Routine loadAsync(std::string name) {
        load = engine::scenes().loadSceneAsync(name);
        while (!load->isDone()) {
            progressSeen->push_back(load->progress());
            co_await engine::NextFrame{};
        }
        resumedAfterLoad = true; // never reached: the routine dies with the old scene
    }
};

class Persistent : public engine::Behaviour {
    SD_COMPONENT(Persistent, engine::Behaviour)

public:
    int updates = 0;
    // Marks the object during awake, so it is already set to survive before a test asks for
    // another scene.
    void awake() override { engine::Engine::current().dontDestroyOnLoad(gameObject()); }
    void update() override { ++updates; }
};

class SceneTest : public EngineTest {
protected:
    // Registers the scenes before a test loads anything. The last argument gives "Gameplay" a
    // second name that differs only in the case of one letter.
    SceneTest() {
        engine().scenes().registerScene("Menu", [](engine::Scene& s) { s.createObject("MenuRoot"); });
        engine().scenes().registerScene(
            "Gameplay", [](engine::Scene& s) { s.createObject("Track"); }, {"GamePlay"});
    }
};

TEST_F(SceneTest, ALoadReplacesTheSceneByTheNextFrameAndCodeAfterItStillRuns) {
    loadFixture([](engine::Scene& s) { s.createObject("Old"); });
    engine().scenes().loadScene("Menu");
    EXPECT_EQ(engine().scenes().activeSceneName(), "Fixture") << "the load takes effect at the end of the frame";
    // Asking for a load destroys nothing yet, so code that runs after the request can still use
    // objects of the old scene.
    EXPECT_NE(engine::GameObject::find("Old"), nullptr);
    frame();
    EXPECT_EQ(engine().scenes().activeSceneName(), "Menu");
    EXPECT_EQ(engine::GameObject::find("Old"), nullptr);
    EXPECT_NE(engine::GameObject::find("MenuRoot"), nullptr);
}

TEST_F(SceneTest, ASceneChangeClearsEveryTimeScaleHoldBeforeTheNewSceneWakes) {
    loadFixture([](engine::Scene&) {});
    engine().time().holdTimeScale("Pause", 0.01f);
    engine().time().holdTimeScale("Help", 0.0001f);
    engine().scenes().loadScene("Menu");
    frame();
    EXPECT_TRUE(engine().time().timeScaleHolds().empty());
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f);
}

TEST_F(SceneTest, AnAliasLoadsTheSameSceneAndUnknownNamesAreLogged) {
    loadFixture([](engine::Scene&) {});
    engine().scenes().loadScene("GamePlay");
    frame();
    // The active scene reports the name it was registered under, not the alias used to load it.
    EXPECT_EQ(engine().scenes().activeSceneName(), "Gameplay");
    EXPECT_NE(engine::GameObject::find("Track"), nullptr);

    engine().scenes().loadScene("Nowhere");
    frame();
    // A failed request leaves the current scene in place, so a wrong name costs only a log line.
    EXPECT_EQ(engine().scenes().activeSceneName(), "Gameplay");
    EXPECT_TRUE(log().contains("Scene 'Nowhere' couldn't be loaded", engine::LogLevel::Error));
}

TEST_F(SceneTest, ObjectsMarkedToSurviveLoadsKeepRunning) {
    loadFixture([](engine::Scene& s) { s.createObject("Keeper").addComponent<Persistent>(); });
    auto* keeper = engine::GameObject::find("Keeper")->getComponent<Persistent>();
    engine().scenes().loadScene("Menu");
    frames(3);
    ASSERT_NE(engine::GameObject::find("Keeper"), nullptr);
    // The same pointer shows that the component was carried over, not destroyed and built anew.
    EXPECT_EQ(engine::GameObject::find("Keeper")->getComponent<Persistent>(), keeper);
    // Three frames give three updates: the frame that swaps the scenes counts too, and the
    // survivor is neither skipped nor updated twice.
    EXPECT_EQ(keeper->updates, 3);
}

TEST_F(SceneTest, AnAsyncLoadReportsProgressThenActivatesTheScene) {
    engine().scenes().setAsyncLoadFrames(4);
    loadFixture([](engine::Scene& s) { s.createObject("L").addComponent<Loader>(); });
    auto& loader = *engine::GameObject::find("L")->getComponent<Loader>();
    // The first step runs inside this call, so loader.load is already set when the next line
    // copies it.
    loader.startCoroutine(loader.loadAsync("Menu"));
    auto load = loader.load;
    auto seen = loader.progressSeen; // the loader goes away with its scene
    frames(6);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(engine().scenes().activeSceneName(), "Menu");
    ASSERT_GE(seen->size(), 3u);
    // This first sample was taken inside startCoroutine, before any frame had advanced the load.
    EXPECT_FLOAT_EQ(seen->front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(seen->begin(), seen->end()));
    // The routine dies with its scene when the new one is activated, so it never gets to see 1.0,
    // only values up to the 0.9 at which a load waits for activation.
    EXPECT_LE(seen->back(), 0.9f);
}

TEST_F(SceneTest, AnAsyncLoadWaitsWhileActivationIsHeldBack) {
    loadFixture([](engine::Scene&) {});
    auto load = engine().scenes().loadSceneAsync("Menu");
    // Set before a frame runs, so the load can't activate the scene first. Progress then stays at
    // 0.9 however many frames pass.
    load->allowSceneActivation = false;
    frames(30);
    EXPECT_FALSE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    load->allowSceneActivation = true;
    // The load was ready and only held back, so a single frame is enough to activate the scene.
    frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(engine().scenes().activeSceneName(), "Menu");
    EXPECT_EQ(engine().scenes().loadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneTest, ABuilderThatFailsLeavesAWorkingEmptyScene) {
    engine().scenes().registerScene("Broken", [](engine::Scene& s) {
        s.createObject("Half");
        throw std::runtime_error("missing asset");
    });
    engine().scenes().loadScene("Broken");
    // The second frame shows that the engine goes on stepping after the builder has thrown. The
    // scene still becomes the active one under its own name.
    frames(2);
    EXPECT_EQ(engine().scenes().activeSceneName(), "Broken");
    EXPECT_TRUE(log().contains("Building scene 'Broken' failed: missing asset", engine::LogLevel::Error));
}

} // namespace
