#include "DrivingTutorial.h"

#include "engine/physics/VehicleController.h"
#include "engine/ui/UiBuilder.h"
#include "game/economy/TutorialCompleteTests.h"
#include "game/economy/TutorialControlWatch.h"
#include "game/economy/TutorialManager.h"
#include "game/scenes/PanelColors.h"
#include "game/shell/HideUnderModal.h"
#include "game/state/PlayerCar.h"

namespace game::scenes {

namespace {

namespace ui = engine::ui;
using engine::Anchor;
using engine::TextAnchor;

constexpr int kTutorialSortingOrder = 3; // over the driving buttons, under the screens
constexpr engine::Color kHelp{0.04f, 0.06f, 0.11f, 0.90f}; // the in-level screens' panel
constexpr float kStepDelay = 0.6f;

// A help card: a heading, the explanation and an arrow towards the control it is about.
engine::GameObject& helpCard(engine::GameObject& parent, const std::string& name, const ui::Place& place,
                             const std::string& heading, const std::string& body, const std::string& arrow) {
    auto& card = ui::panel(parent, name, place, kHelp).gameObject();
    auto& title = ui::text(card, "Heading", heading, {Anchor::Top, {0, -22}, {place.size.x - 30, 40}}, 30,
                           TextAnchor::MiddleCenter, kPanelGold);
    title.fontStyle = engine::Text::FontStyle::Bold;
    ui::text(card, "Body", body, {Anchor::Center, {0, -12}, {place.size.x - 40, place.size.y - 80}}, 22);
    if (!arrow.empty()) ui::text(card, "Arrow", arrow, {Anchor::Bottom, {0, 4}, {80, 40}}, 34, TextAnchor::MiddleCenter, kPanelGold);
    return card;
}

} // namespace

engine::GameObject& addDrivingTutorial(engine::Scene& scene, const HudObjects& hud, engine::VehicleController* vehicle,
                                       engine::Button& start) {
    // The HUD's driving buttons: gas, brake, left, right; NITRO comes with the nitro step.
    using Control = DriveButton::Control;
    struct {
        engine::GameObject* drivingCanvas;
        engine::GameObject *gas, *brake, *steerLeft, *steerRight;
        engine::VehicleController* vehicle;
        engine::GameObject* airHelp;
    } controls{hud.drivingCanvas,
               hud.drivingButton(Control::Throttle),
               hud.drivingButton(Control::Reverse),
               hud.drivingButton(Control::SteerLeft),
               hud.drivingButton(Control::SteerRight),
               vehicle,
               hud.airHelp};

    auto& canvas = ui::canvas(scene, "TutorialCanvas", kTutorialSortingOrder);
    // The cards are wider than the pause and choice screens drawn over them.
    canvas.addComponent<HideUnderModal>();
    auto& tutorial = scene.createObject("DrivingTutorial");
    auto& manager = tutorial.addComponent<TutorialManager>();
    auto& bridge = tutorial.addComponent<TutorialCompleteTests>();
    bridge.Manager = &manager;
    auto& watch = tutorial.addComponent<TutorialControlWatch>();
    watch.Bridge = &bridge;
    watch.Vehicle = controls.vehicle;
    state::PlayerCar::onChanged(watch, [&watch](engine::GameObject& car) {
        watch.Vehicle = car.getComponentInChildren<engine::VehicleController>(true);
    });
    watch.TutorialUI = &canvas;
    watch.HideWhileShown = controls.airHelp;
    manager.TutorialUIParent = &canvas;

    // Both steering buttons are one control of the tutorial.
    engine::GameObject* steering = nullptr;
    if (controls.drivingCanvas && controls.steerLeft && controls.steerRight) {
        steering = &ui::rect(*controls.drivingCanvas, "SteerButtons", {Anchor::Stretch, {0, 0}, {0, 0}});
        controls.steerLeft->setParent(steering, false);
        controls.steerRight->setParent(steering, false);
    }

    // The welcome and nitro cards sit low, between the steering and the pedal buttons: a player
    // who drives off without pressing OK still sees the car, the ramp and the target above them.
    auto& welcome = helpCard(canvas, "WelcomeHelp", {Anchor::Bottom, {0, 30}, {560, 190}}, "FIRST DRIVE",
                             "A few seconds to learn the controls.\nEach one unlocks when you have tried the last.", "");
    auto& ok = ui::button(welcome, "TutorialOk", "OK", {Anchor::Bottom, {0, 14}, {160, 46}}, {0.15f, 0.65f, 0.28f, 1.0f});
    ok.onClick.addListener([ref = engine::Ref<TutorialManager>(&manager)] {
        if (ref) ref->TutorialHelpDidCompleted(0);
    });
    // Short lines, broken by hand: a card's text never wraps on its own.
    constexpr glm::vec2 kControlCard{360, 190};
    auto& gasHelp = helpCard(canvas, "GasHelp", {Anchor::BottomRight, {-20, 190}, kControlCard}, "GAS",
                             "Hold GAS, W or Up\n(or push the stick up)\nto drive.", "v");
    auto& steerHelp = helpCard(canvas, "SteerHelp", {Anchor::BottomLeft, {30, 170}, kControlCard}, "STEER",
                               "Steer with < and >,\nA/D or Left/Right,\nto stay on the track.", "v");
    auto& brakeHelp = helpCard(canvas, "BrakeHelp", {Anchor::BottomRight, {-65, 175}, kControlCard}, "BRAKE",
                               "BRAKE, S or Down\nslows you down;\nhold it to reverse.", "v");
    auto& nitroHelp = helpCard(canvas, "NitroHelp", {Anchor::Bottom, {0, 30}, {420, 150}}, "NITRO",
                               "Hold Q for a burst of speed\nbefore the ramp: fly further!", "");

    manager.Tutorial = {
        {&welcome, nullptr, nullptr, kStepDelay},
        {&gasHelp, controls.gas, nullptr, kStepDelay},
        {&steerHelp, steering, nullptr, kStepDelay},
        {&brakeHelp, controls.brake, nullptr, kStepDelay},
        {&nitroHelp, hud.nitroButton ? &hud.nitroButton->gameObject() : nullptr, nullptr, kStepDelay},
    };
    // The on-screen buttons report their step themselves too, on release.
    const auto reportOnClick = [&bridge](engine::GameObject* control, void (TutorialCompleteTests::*report)()) {
        if (!control) return;
        if (auto* button = control->getComponent<engine::Button>()) button->onClick.connect(bridge, report);
    };
    reportOnClick(controls.gas, &TutorialCompleteTests::DriveCarPressed);
    reportOnClick(controls.steerLeft, &TutorialCompleteTests::RacePressed);
    reportOnClick(controls.steerRight, &TutorialCompleteTests::RacePressed);
    reportOnClick(controls.brake, &TutorialCompleteTests::BrakePressed);

    canvas.setActive(false);
    tutorial.setActive(false);
    start.onClick.addListener([ref = engine::Ref<engine::GameObject>(&tutorial)] {
        if (ref) ref->setActive(true);
    });
    return tutorial;
}

} // namespace game::scenes
