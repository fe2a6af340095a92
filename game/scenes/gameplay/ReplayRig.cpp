#include "ReplayRig.h"

#include "game/gameplay/InstantReplay.h"

#include "engine/physics/VehicleController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/UiBuilder.h"

namespace game::scenes {

namespace {

using engine::Anchor;
namespace ui = engine::ui;

/// A drawn-only copy of `model`'s look (its renderers and their children), without colliders.
engine::GameObject& lookAlike(engine::Scene& scene, const engine::GameObject& model, engine::GameObject* parent) {
    auto& copy = scene.createObject(model.name(), parent);
    copy.transform().setLocalPosition(model.transform().localPosition());
    copy.transform().setLocalRotation(model.transform().localRotation());
    copy.transform().setLocalScale(model.transform().localScale());
    if (const auto* look = model.getComponent<engine::MeshRenderer>())
        copy.addComponent<engine::MeshRenderer>(look->mesh, look->material);
    for (const engine::GameObject* child : model.children())
        if (!child->getComponentsInChildren<engine::MeshRenderer>(true).empty()) lookAlike(scene, *child, &copy);
    return copy;
}

} // namespace

void addInstantReplay(engine::Scene& scene, GameplaySceneParts& parts) {
    if (!parts.hasVehicle) return;
    const VehicleObjects& car = parts.car();
    auto& replay = parts.controllerObject->addComponent<InstantReplay>();
    replay.vehicle = car.controller;

    // The stand-in: the body, cabin and lamps under one root, and each wheel on its own (the
    // wheels are recorded in the world, where the controller puts them).
    auto& ghost = scene.createObject("ReplayCar");
    for (const engine::GameObject* part : car.root->children()) {
        if (part->getComponentsInChildren<engine::MeshRenderer>(true).empty()) continue;
        const bool isWheel = part->name().rfind("Wheel", 0) == 0;
        if (!isWheel) {
            lookAlike(scene, *part, &ghost);
            continue;
        }
        replay.followers.emplace_back(const_cast<engine::GameObject*>(part));
        replay.ghostFollowers.emplace_back(&lookAlike(scene, *part, &ghost));
    }
    replay.ghost = &ghost;
    replay.hiddenModels = {car.root};
    if (parts.backKey) replay.heldDuringReplay = {parts.backKey};

    auto& camera = scene.createObject("ReplayCamera");
    auto& lens = camera.addComponent<engine::Camera>();
    lens.depth = 2.0f; // over the chase and result cameras while it is on
    lens.fieldOfView = 50.0f;
    lens.farClipPlane = 900.0f;
    replay.replayCamera = &camera;

    // The overlay: a tap anywhere or the button ends the replay.
    auto& overlay = ui::canvas(scene, "ReplayCanvas", 10);
    overlay.addComponent<engine::ModalScreen>();
    auto& tapCatcher = ui::button(overlay, "ReplayTapArea", "", {Anchor::Stretch, {0, 0}, {0, 0}}, {0, 0, 0, 0});
    ui::text(overlay, "ReplayTitle", "REPLAY", {Anchor::TopLeft, {40, -30}, {300, 60}}, 44).fontStyle =
        engine::Text::FontStyle::Bold;
    auto& end = ui::button(overlay, "ReplayEnd", "END", {Anchor::BottomRight, {-40, 40}, {160, 56}});
    replay.replayScreen = &overlay;
    tapCatcher.onClick.connect(replay, &InstantReplay::StopReplay);
    end.onClick.connect(replay, &InstantReplay::StopReplay);

    replay.hiddenScreens = {parts.screens.result, parts.screens.tryAgain};
    for (engine::Button* button : {parts.screens.resultButtons.replay, parts.screens.tryAgainButtons.replay})
        if (button) button->onClick.connect(replay, &InstantReplay::StartReplay);
}

} // namespace game::scenes
