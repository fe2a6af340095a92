#include "ReplayRig.h"

#include "game/gameplay/CoinsCollect.h"
#include "game/gameplay/GameplayScreensHandler.h"
#include "game/gameplay/InstantReplay.h"
#include "game/garage/MovementHandler.h"
#include "game/garage/PendulumHandler.h"
#include "game/garage/RotateLoop.h"
#include "game/garage/RotationHandler.h"
#include "game/garage/RotationToandFro.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/UiBuilder.h"
#include "game/state/PlayerCar.h"

#include <algorithm>

namespace game::scenes {

namespace {

using engine::Anchor;
namespace ui = engine::ui;

/// Whether `object` may move or vanish by itself during a run: a body the car can knock about or
/// that is moved, dressing with a movement of its own, a coin.
bool mayMove(const engine::GameObject& object) {
    return object.getComponent<engine::Rigidbody>() || object.getComponent<MovementHandler>() ||
           object.getComponent<PendulumHandler>() || object.getComponent<RotateLoop>() ||
           object.getComponent<RotationHandler>() || object.getComponent<RotationToandFro>() ||
           object.getComponent<CoinsCollect>();
}

/// The props under `object` that may move, skipping `skipped` subtrees; what lies under a prop
/// moves with it and is not listed again.
void collectProps(engine::GameObject& object, const std::vector<const engine::GameObject*>& skipped,
                  std::vector<engine::Ref<engine::GameObject>>& props) {
    if (std::find(skipped.begin(), skipped.end(), &object) != skipped.end()) return;
    if (mayMove(object) && !object.getComponentsInChildren<engine::MeshRenderer>(true).empty()) {
        props.emplace_back(&object);
        return;
    }
    for (engine::GameObject* child : object.children()) collectProps(*child, skipped, props);
}

/// Records `car` and shows it on a stand-in made from its look: the body, cabin and lamps under
/// one root, and each wheel on its own (the wheels are recorded in the world, where the
/// controller puts them). A stand-in of an earlier car goes.
void recordCar(engine::Scene& scene, InstantReplay& replay, engine::GameObject& ghost, const VehicleObjects& car) {
    for (engine::GameObject* old : ghost.children()) engine::destroy(old);
    replay.vehicle = car.controller;
    replay.followers.clear();
    replay.ghostFollowers.clear();
    for (const engine::GameObject* part : car.root->children()) {
        if (part->getComponentsInChildren<engine::MeshRenderer>(true).empty()) continue;
        const bool isWheel = part->name().rfind("Wheel", 0) == 0;
        if (!isWheel) {
            drawnCopy(scene, *part, &ghost);
            continue;
        }
        replay.followers.emplace_back(const_cast<engine::GameObject*>(part));
        replay.ghostFollowers.emplace_back(&drawnCopy(scene, *part, &ghost));
    }
    replay.hiddenModels = {car.root};
}

} // namespace

void addInstantReplay(engine::Scene& scene, GameplaySceneParts& parts) {
    if (!parts.hasVehicle) return;
    auto& replay = parts.controllerObject->addComponent<InstantReplay>();
    auto& ghost = scene.createObject("ReplayCar");
    recordCar(scene, replay, ghost, parts.car());
    replay.ghost = &ghost;
    // A car handed over later (the garage's) is recorded from then on.
    state::PlayerCar::onChanged(replay, [&scene, &replay, &ghost, cars = parts.cars](engine::GameObject& root) {
        for (const VehicleObjects& car : cars)
            if (car.root == &root) {
                recordCar(scene, replay, ghost, car);
                replay.restartRecording();
            }
    });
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
    auto& replayTitle = ui::text(overlay, "ReplayTitle", "REPLAY", {Anchor::TopLeft, {40, -30}, {300, 60}}, 44);
    replayTitle.fontStyle = engine::Text::FontStyle::Bold;
    replayTitle.shadow = true; // over the replayed world
    auto& end = ui::button(overlay, "ReplayEnd", "END", {Anchor::BottomRight, {-40, 40}, {160, 56}});
    replay.replayScreen = &overlay;
    tapCatcher.onClick.connect(replay, &InstantReplay::StopReplay);
    end.onClick.connect(replay, &InstantReplay::StopReplay);

    // The props of the played level and of the track around it (the cars and the other levels
    // are left out): recorded as they move, shown on stand-ins of their own.
    std::vector<const engine::GameObject*> skipped;
    for (const VehicleObjects& other : parts.cars) skipped.push_back(other.root);
    for (std::size_t i = 0; i < parts.levels.size(); ++i)
        if (static_cast<int>(i) != parts.levelNo) skipped.push_back(parts.levels[i].detail);
    for (engine::GameObject* root : scene.rootObjects()) collectProps(*root, skipped, replay.props);
    replay.propStandIns = &scene.createObject("ReplayProps");

    // The result screens and the HUD over the track (a try-again leaves the HUD up) go while the
    // replay plays.
    replay.hiddenScreens = {parts.screens.result, parts.screens.tryAgain, parts.hud.mainCanvas, parts.hud.drivingCanvas,
                            parts.hud.commentaryCanvas};
    // The card gift's backdrop would cover the whole picture: a replay begun while it is up plays
    // over it, and the cards come back as they were.
    if (parts.screensHandler && parts.screensHandler->RandomCardScreen)
        replay.hiddenScreens.emplace_back(parts.screensHandler->RandomCardScreen.get());
    for (engine::Button* button : {parts.screens.resultButtons.replay, parts.screens.tryAgainButtons.replay})
        if (button) button->onClick.connect(replay, &InstantReplay::StartReplay);
}

} // namespace game::scenes
