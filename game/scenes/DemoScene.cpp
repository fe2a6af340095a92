#include "DemoScene.h"

#include "engine/core/Engine.h"

namespace game {

namespace {

/// Turns its object about the vertical axis.
class Turntable : public engine::Behaviour {
    SD_COMPONENT(Turntable, engine::Behaviour)

public:
    float degreesPerSecond = 90.0f;

    void update() override {
        transform().rotate({0.0f, degreesPerSecond * static_cast<float>(engine::time().deltaTime()), 0.0f});
    }
};

/// Counts down with a repeating timed call, then moves on to the next scene.
class DemoDirector : public engine::Behaviour {
    SD_COMPONENT(DemoDirector, engine::Behaviour)

public:
    int ticksLeft = 4;
    engine::Ref<engine::GameObject> turntable;

    static void bindMethods(engine::MethodTable& t) {
        t.bind("Tick", &DemoDirector::Tick);
        t.bind("Finish", &DemoDirector::Finish);
    }

    void start() override {
        engine::Debug::log("Demo: ", engine::scenes().activeSceneName(), " started with ",
                           gameObject().scene()->rootObjects().size(), " objects");
        invokeRepeating("Tick", 0.5, 0.5);
        startCoroutine(announce());
    }

    void Tick() {
        engine::Debug::log("Demo: tick, ", ticksLeft, " left, turntable at ",
                           static_cast<int>(turntable->transform().eulerAngles().y), " degrees");
        if (--ticksLeft == 0) {
            cancelInvoke("Tick");
            invoke("Finish", 0.25);
        }
    }

    void Finish() { engine::scenes().loadScene("DemoEnd"); }

private:
    engine::Routine announce() {
        engine::Debug::log("Demo: routine took its first step in frame ", engine::time().frameCount());
        co_await engine::WaitForSeconds{1.0};
        engine::Debug::log("Demo: routine resumed after one second of game time, at ",
                           engine::time().time(), " s");
    }
};

class DemoEnd : public engine::Behaviour {
    SD_COMPONENT(DemoEnd, engine::Behaviour)

public:
    void start() override {
        engine::Debug::log("Demo: arrived in ", engine::scenes().activeSceneName(), " at frame ",
                           engine::time().frameCount());
    }
};

} // namespace

void buildDemoScene(engine::Scene& scene) {
    auto& ground = scene.createObject("Ground");
    ground.transform().setLocalScale({20.0f, 0.1f, 20.0f});
    auto& box = scene.createObject("Box");
    box.transform().setPosition({0.0f, 0.5f, 0.0f});
    box.addComponent<Turntable>();
    auto& director = scene.createObject("Director").addComponent<DemoDirector>();
    director.turntable = &box;
}

void buildDemoEndScene(engine::Scene& scene) { scene.createObject("End").addComponent<DemoEnd>(); }

} // namespace game
