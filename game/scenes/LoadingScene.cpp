#include "LoadingScene.h"

#include "game/shell/ASyncSceneLoader.h"
#include "game/shell/LoadCustomSceneOnStart.h"
#include "game/shell/LoadingAnimationSelector.h"
#include "game/shell/ORVAApplication.h"
#include "game/shell/ORVAStartLoading.h"
#include "game/state/PrefKeys.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Fader.h"
#include "engine/ui/UiBuilder.h"

namespace game {

namespace {

using engine::Anchor;
using engine::TextAnchor;
namespace ui = engine::ui;

constexpr engine::Color kBackdrop{0.06f, 0.08f, 0.13f, 1.0f};
constexpr engine::Color kOrange{0.98f, 0.55f, 0.10f, 1.0f};

/// A camera that only clears the screen, so the UI has a backdrop.
void backdropCamera(engine::Scene& scene) {
    auto& camera = scene.createObject("Camera").addComponent<engine::Camera>();
    camera.clearFlags = engine::Camera::ClearFlags::SolidColor;
    camera.backgroundColor = kBackdrop;
}

engine::Text& title(engine::GameObject& parent, const ui::Place& place, int size) {
    auto& t = ui::text(parent, "Title", "STUNT DRIVE", place, size, TextAnchor::MiddleCenter, kOrange);
    t.fontStyle = engine::Text::FontStyle::Bold;
    return t;
}

} // namespace

void buildLoadingScene(engine::Scene& scene) {
    backdropCamera(scene);
    auto& canvas = ui::canvas(scene, "LoadingCanvas");

    auto& screen = ui::panel(canvas, "LoadingScreen", {Anchor::Stretch, {0, 0}, {0, 0}}, kBackdrop).gameObject();
    auto& screenFader = screen.addComponent<engine::Fader>();
    screenFader.group().alpha = 0.0f;
    title(screen, {Anchor::Center, {0, 120}, {800, 90}}, 72);
    auto& icons = ui::rect(screen, "LoadingIcons", {Anchor::Center, {0, 10}, {90, 90}});
    icons.addComponent<LoadingAnimationSelector>();
    auto& wheel = ui::panel(icons, "Wheel", {Anchor::Stretch, {0, 0}, {0, 0}}, {1.0f, 1.0f, 1.0f, 1.0f}).gameObject();
    wheel.setTag("AnimatedIcon");
    ui::panel(wheel, "Hub", {Anchor::Center, {0, 0}, {40, 40}}, kOrange);

    auto& bar = ui::panel(screen, "ProgressBar", {Anchor::Bottom, {0, 120}, {700, 30}}, {1, 1, 1, 0.15f}).gameObject();
    auto& fill = ui::panel(bar, "ProgressFill", {Anchor::Stretch, {0, 0}, {0, 0}}, kOrange);
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.setFillAmount(0.0f);
    auto& percent = ui::text(screen, "LoadingPercentage", "0", {Anchor::Bottom, {-40, 70}, {120, 40}}, 32,
                             TextAnchor::MiddleRight);
    ui::text(screen, "PercentSign", "%", {Anchor::Bottom, {40, 70}, {40, 40}}, 32, TextAnchor::MiddleLeft);
    ui::text(screen, "LoadingLabel", "LOADING", {Anchor::Bottom, {0, 160}, {300, 30}}, 22);
    screen.setActive(false);

    auto& black = ui::panel(canvas, "BlackGui", {Anchor::Stretch, {0, 0}, {0, 0}}, engine::colors::black).gameObject();
    auto& blackFader = black.addComponent<engine::Fader>();

    auto& loaderObject = scene.createObject("Loader");
    auto& loader = loaderObject.addComponent<ASyncSceneLoader>();
    loader.BlackGui = &blackFader;
    loader.LoadingScreen = &screenFader;
    loader.LoadingScaleImage = &fill.gameObject();
    loader.LoadingPercentage = &percent;
    loaderObject.addComponent<LoadCustomSceneOnStart>().Loader = &loader;
}

void buildStartScene(engine::Scene& scene) {
    backdropCamera(scene);
    auto& canvas = ui::canvas(scene, "StartCanvas");
    auto& intro = ui::rect(canvas, "Intro", {Anchor::Stretch, {0, 0}, {0, 0}});
    auto& introFader = intro.addComponent<engine::Fader>();
    introFader.group().alpha = 0.0f;
    introFader.speed = 1.0f;
    introFader.fadeIn();
    title(intro, {Anchor::Center, {0, 30}, {900, 110}}, 96).shadow = true;
    ui::text(intro, "Tagline", "Giant ramps. Big air. Soft landings, hopefully.", {Anchor::Center, {0, -60}, {900, 40}}, 28)
        .shadow = true;

    auto& loader = scene.createObject("StartLoading").addComponent<ORVAStartLoading>();
    loader.AnimationTime = 1.0f;
}

} // namespace game
