#include "DemoScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiBuilder.h"

#include <cmath>
#include <string>

namespace game {

namespace {

using engine::Anchor;
namespace ui = engine::ui;

/// Turns its object about the vertical axis.
class Turntable : public engine::Behaviour {
    SD_COMPONENT(Turntable, engine::Behaviour)

public:
    SD_PROPERTY(float, degreesPerSecond) = 90.0f;

    void update() override {
        // Scaled by the frame time, so the speed does not depend on the frame rate: at 90 degrees
        // per second a frame of 0.02 s turns the box by 1.8 degrees.
        transform().rotate({0.0f, degreesPerSecond * static_cast<float>(engine::time().deltaTime()), 0.0f});
    }
};

/// Counts down with a repeating timed call, shows the turntable's speed on the HUD, and moves
/// on to the next scene when the countdown is over or the player presses "End demo".
class DemoDirector : public engine::Behaviour {
    SD_COMPONENT(DemoDirector, engine::Behaviour)

public:
    SD_PROPERTY(int, ticksLeft) = 4;
    SD_PROPERTY(engine::Ref<Turntable>, turntable, required);
    SD_PROPERTY(engine::Ref<engine::Text>, speedLabel, required);

    static void bindMethods(engine::MethodTable& t) {
        // "Tick" and "Finish" are called by these strings from the timed calls and the HUD button,
        // so a changed name has to be changed there as well.
        t.bind("Tick", &DemoDirector::Tick);
        t.bind("Finish", &DemoDirector::Finish);
        t.bind("SetSpeed", &DemoDirector::SetSpeed);
    }

    void start() override {
        engine::Debug::log("Demo: ", engine::scenes().activeSceneName(), " started with ",
                           gameObject().scene()->rootObjects().size(), " objects");
        // The first tick comes after half a second and the others follow at the same distance.
        // Four ticks end the countdown at about 2 s, and Finish follows 0.25 s later.
        invokeRepeating("Tick", 0.5, 0.5);
        startCoroutine(announce());
        // Called once by hand because the label is created empty; otherwise it would stay blank
        // until the slider moves.
        SetSpeed(turntable->degreesPerSecond);
    }

    void Tick() {
        engine::Debug::log("Demo: tick, ", ticksLeft, " left, turntable at ",
                           static_cast<int>(turntable->transform().eulerAngles().y), " degrees");
        // The count is logged before it is lowered, so the log shows 4, 3, 2, 1 and the fourth
        // tick reaches zero. The repeating call is cancelled there, or it would go on ticking
        // below zero while Finish is pending.
        if (--ticksLeft == 0) {
            cancelInvoke("Tick");
            invoke("Finish", 0.25);
        }
    }

    void SetSpeed(float degreesPerSecond) {
        // The turntable keeps the exact value and only the label is rounded: at 89.6 the text says
        // 90.
        turntable->degreesPerSecond = degreesPerSecond;
        speedLabel->text =
            "Turntable: " + std::to_string(static_cast<int>(std::lround(degreesPerSecond))) + " deg/s";
    }

    void Finish() { engine::scenes().loadScene("DemoEnd"); }

private:
    engine::Routine announce() {
        engine::Debug::log("Demo: routine took its first step in frame ", engine::time().frameCount());
        // Only this routine waits here; frames and ticks carry on meanwhile.
        co_await engine::WaitForSeconds{1.0};
        engine::Debug::log("Demo: routine resumed after one second of game time, at ", engine::time().time(),
                           " s");
    }
};

class DemoEnd : public engine::Behaviour {
    SD_COMPONENT(DemoEnd, engine::Behaviour)

public:
    static void bindMethods(engine::MethodTable& t) { t.bind("Again", &DemoEnd::Again); }

    void start() override {
        engine::Debug::log("Demo: arrived in ", engine::scenes().activeSceneName(), " at frame ",
                           engine::time().frameCount());
    }
    void Again() { engine::scenes().loadScene("Demo"); }
};

// Makes a material for each call, so the texture put on the ground later does not show up on other
// shapes.
engine::MaterialRef lit(const engine::Color& color) {
    return engine::Material::create(engine::Material::Shader::Lit, color);
}

// The solid shapes below are placed at half their vertical scale, which rests them on the ground
// at height 0: a crate 1.5 tall sits at 0.75, the ramp of 3 at 1.5.
engine::GameObject& shape(engine::Scene& scene, const char* name, engine::PrimitiveType type,
                          const engine::Color& color, const glm::vec3& position, const glm::vec3& scale,
                          const glm::vec3& euler = glm::vec3(0.0f)) {
    auto& o = scene.createObject(name);
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    o.transform().setLocalScale(scale);
    o.addComponent<engine::MeshRenderer>(engine::primitiveMesh(type), lit(color));
    return o;
}

void buildWorld(engine::Scene& scene) {
    // Sky and fog share this colour, so distant props fade into the horizon instead of standing
    // out against it.
    constexpr engine::Color horizon{0.78f, 0.85f, 0.92f, 1.0f};
    auto& settings = scene.createObject("Environment").addComponent<engine::RenderSettings>();
    settings.skybox =
        engine::Material::createSky({0.16f, 0.38f, 0.78f, 1.0f}, horizon, {0.35f, 0.36f, 0.34f, 1.0f});
    settings.fog = true;
    settings.fogColor = horizon;
    settings.fogDensity = 0.012f;

    auto& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles({42.0f, -35.0f, 0.0f});
    sun.addComponent<engine::Light>().intensity = 1.05f;

    auto& ground =
        shape(scene, "Ground", engine::PrimitiveType::Plane, engine::colors::white, {0, 0, 0}, {400, 1, 400});
    auto* groundLook = ground.getComponent<engine::MeshRenderer>()->material.get();
    groundLook->setMainTexture(
        engine::Texture::checker(64, 2, {0.33f, 0.62f, 0.28f, 1}, {0.29f, 0.56f, 0.25f, 1}));
    // Repeats the small checker 100 times each way; laid once over a ground scaled by 400, its
    // squares would be huge.
    groundLook->mainTextureScale = {100.0f, 100.0f};

    // A ramp and props along the run-up, fading into the fog far away.
    shape(scene, "Ramp", engine::PrimitiveType::Wedge, {0.85f, 0.72f, 0.25f, 1}, {-9, 1.5f, 14}, {6, 3, 10});
    for (int i = 0; i < 8; ++i) {
        // Cones stand at 10, 28, 46 and so on up to 136, with a crate 9 behind each. Each crate is
        // turned 20 degrees further than the last, from 0 to 140.
        const float z = 10.0f + static_cast<float>(i) * 18.0f;
        shape(scene, "Cone", engine::PrimitiveType::Cylinder, {0.95f, 0.45f, 0.1f, 1}, {7, 0.6f, z},
              {0.8f, 1.2f, 0.8f});
        shape(scene, "Crate", engine::PrimitiveType::Box, {0.55f, 0.4f, 0.25f, 1}, {-4, 0.75f, z + 9},
              {1.5f, 1.5f, 1.5f}, {0, 20.0f * static_cast<float>(i), 0});
    }
    shape(scene, "Ball", engine::PrimitiveType::Sphere, {0.9f, 0.9f, 0.95f, 1}, {4, 1, 5}, {2, 2, 2});

    auto& camera = scene.createObject("Camera");
    camera.addComponent<engine::Camera>().fieldOfView = 55.0f;
    camera.transform().setPosition({0, 3.2f, -8});
    // Comes after the position is set, since the direction is worked out from where the camera
    // stands.
    camera.transform().lookAt({0, 1.2f, 2});
}

} // namespace

void buildDemoScene(engine::Scene& scene) {
    buildWorld(scene);
    auto& box =
        shape(scene, "Box", engine::PrimitiveType::Box, {0.86f, 0.08f, 0.07f, 1}, {0, 1, 0}, {2, 2, 2});
    auto& turntable = box.addComponent<Turntable>();
    auto& director = scene.createObject("Director").addComponent<DemoDirector>();
    director.turntable = &turntable;

    // The HUD: a panel with the turntable's speed, a slider for it and a button to end the demo.
    auto& hud = ui::canvas(scene, "HUD");
    auto& panel = ui::panel(hud, "Panel", {Anchor::TopLeft, {24, -24}, {420, 230}}).gameObject();
    ui::text(panel, "Title", "Stunt Drive", {Anchor::Top, {0, -14}, {380, 44}}, 34,
             engine::TextAnchor::MiddleLeft)
        .fontStyle = engine::Text::FontStyle::Bold;
    director.speedLabel =
        &ui::text(panel, "Speed", "", {Anchor::Top, {0, -66}, {380, 34}}, 24, engine::TextAnchor::MiddleLeft);
    // Starts at the turntable's own speed, so slider, label and box agree before the first change.
    auto& slider = ui::slider(panel, "SpeedSlider", {Anchor::Top, {0, -116}, {380, 30}}, 0.0f, 360.0f,
                              turntable.degreesPerSecond);
    slider.onValueChanged.connect(director, &DemoDirector::SetSpeed);
    auto& finish = ui::button(panel, "EndDemo", "End demo", {Anchor::Bottom, {0, 20}, {220, 52}});
    finish.onClick.connect(director, "Finish");
}

void buildDemoEndScene(engine::Scene& scene) {
    auto& end = scene.createObject("End").addComponent<DemoEnd>();
    auto& camera = scene.createObject("Camera").addComponent<engine::Camera>();
    // This scene has no sky or shapes, so the camera just fills the view with one colour behind
    // the text.
    camera.clearFlags = engine::Camera::ClearFlags::SolidColor;
    camera.backgroundColor = {0.08f, 0.09f, 0.12f, 1.0f};
    auto& hud = ui::canvas(scene, "HUD");
    ui::text(hud, "Message", "Demo over", {Anchor::Center, {0, 60}, {600, 80}}, 56).fontStyle =
        engine::Text::FontStyle::Bold;
    ui::button(hud, "Again", "Again", {Anchor::Center, {0, -40}, {220, 60}}).onClick.connect(end, "Again");
}

} // namespace game
