#include "MenuKit.h"

#include "game/ads/AdInitializer.h"
#include "game/ads/AdInitializerJS.h"
#include "game/scenes/IconAdTemplate.h"
#include "game/scenes/RatingPrompt.h"
#include "game/shell/BackgroundMusicVolume.h"
#include "game/shell/EffectsVolume.h"
#include "game/state/GameMixer.h"

#include "engine/render/Camera.h"
#include "engine/ui/ModalScreen.h"

namespace game::menu {

namespace ui = engine::ui;
using engine::Anchor;

void backdropCamera(engine::Scene& scene) {
    auto& camera = scene.createObject("Camera").addComponent<engine::Camera>();
    camera.clearFlags = engine::Camera::ClearFlags::SolidColor;
    camera.backgroundColor = kBackdrop;
}

engine::GameObject& menuCanvas(engine::Scene& scene, const std::string& name, const std::string& heading,
                               MenuBackdrop backdrop) {
    if (backdrop == MenuBackdrop::Plain) backdropCamera(scene);
    auto& canvas = ui::canvas(scene, name);
    if (backdrop == MenuBackdrop::Plain) ui::panel(canvas, "Background", {Anchor::Stretch, {0, 0}, {0, 0}}, kBackdrop);
    ui::panel(canvas, "TitleBand", {Anchor::Top, {0, -60}, {1280, 120}}, kBand);
    auto& title = ui::text(canvas, "Title", heading, {Anchor::Top, {0, -60}, {900, 90}}, 64,
                           engine::TextAnchor::MiddleCenter, kOrange);
    title.fontStyle = engine::Text::FontStyle::Bold;
    return canvas;
}

// The rating scheduler is added to the scene, not to the returned controller.
engine::GameObject& addAdLayer(engine::Scene& scene) {
    engine::GameObject& controller = scene.createObject("AdInitializer");
    controller.addComponent<AdInitializer>().IconAdGO = iconAdPrefab();
    controller.addComponent<AdInitializerJS>();
    addRatingSystem(scene);
    return controller;
}

engine::GameObject& addSavedVolumes(engine::Scene& scene) {
    engine::GameObject& object = scene.createObject("SavedVolumes");
    object.addComponent<BackgroundMusicVolume>().Mixer = GameMixer::mixer();
    object.addComponent<EffectsVolume>().Mixer = GameMixer::mixer();
    return object;
}

void iconAdPosition(engine::GameObject& canvas) {
    ui::rect(canvas, "IconAdPosition", {Anchor::BottomLeft, {24, 24}, {96, 96}})
        .requireComponent<engine::RectTransform>()
        .pivot = {0.0f, 0.0f};
}

engine::GameObject& dialogueWindow(engine::GameObject& root, const std::string& title, const std::string& message,
                                   glm::vec2 size) {
    root.addComponent<engine::Canvas>().sortingOrder = kDialogueSortingOrder;
    root.addComponent<engine::RectTransform>();
    // The keyboard and the pointer reach only the dialogue's buttons while it is up.
    root.addComponent<engine::ModalScreen>();
    ui::panel(root, "Shade", {Anchor::Stretch, {0, 0}, {0, 0}}, {0.0f, 0.0f, 0.0f, 0.6f});
    auto& window = ui::panel(root, "Window", {Anchor::Center, {0, 0}, size}, {0.10f, 0.13f, 0.20f, 1.0f}).gameObject();
    ui::text(window, "Title", title, {Anchor::Top, {0, -45}, {size.x - 40, 50}}, 36, engine::TextAnchor::MiddleCenter,
             kOrange)
        .fontStyle = engine::Text::FontStyle::Bold;
    ui::text(window, "Message", message, {Anchor::Center, {0, 10}, {size.x - 60, 80}}, 24);
    return window;
}

std::string storedSceneOrMainMenu(const state::StringKey& key) {
    const std::string stored = key.get();
    return stored.empty() ? "MainMenu" : stored;
}

} // namespace game::menu
