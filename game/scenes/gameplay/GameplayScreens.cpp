#include "GameplayScreens.h"

#include "RampLayouts.h"
#include "game/state/GameMixer.h"
#include "VehicleDesigns.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/UiBuilder.h"
#include "game/scenes/PanelColors.h"

namespace game::scenes {

namespace {

using engine::Anchor;
using engine::TextAnchor;
namespace ui = engine::ui;

constexpr engine::Color kScreen{0.04f, 0.06f, 0.11f, 0.90f};
constexpr engine::Color kBad{0.78f, 0.22f, 0.20f, 1.0f};
// The choice screens open over the pause screen, which stays active under the car choice: they
// are opaque and larger than it, so one screen is readable at a time.
constexpr engine::Color kChoiceScreen{0.04f, 0.06f, 0.11f, 1.0f};
constexpr glm::vec2 kChoiceScreenSize{760, 600};

/// A screen: a modal panel (it keeps the keyboard and gamepad inside itself) with its title.
engine::GameObject& screen(engine::GameObject& canvas, const std::string& name, const std::string& title,
                           const engine::Color& titleColor, glm::vec2 size = {640, 440},
                           const engine::Color& fill = kScreen) {
    // The title's area follows the panel's width, less 20 at each side: the default 640 gives 600.
    auto& panel = ui::panel(canvas, name, {Anchor::Center, {0, 0}, size}, fill).gameObject();
    panel.addComponent<engine::ModalScreen>();
    auto& heading = ui::text(panel, "Title", title, {Anchor::Top, {0, -26}, {size.x - 40, 60}}, 46,
                             TextAnchor::MiddleCenter, titleColor);
    heading.fontStyle = engine::Text::FontStyle::Bold;
    return panel;
}

EndButtons endButtons(engine::GameObject& panel, bool hasNext) {
    EndButtons b;
    const float y = 30.0f;
    b.restart = &ui::button(panel, "RestartButton", "RESTART", {Anchor::Bottom, {hasNext ? -200.0f : -110.0f, y}, {180, 60}},
                            kPanelNeutral);
    b.home = &ui::button(panel, "HomeButton", "HOME", {Anchor::Bottom, {hasNext ? 0.0f : 110.0f, y}, {180, 60}}, kPanelNeutral);
    if (hasNext) b.next = &ui::button(panel, "NextLevelButton", "NEXT", {Anchor::Bottom, {200, y}, {180, 60}}, kPanelGood);
    // Return goes on to the next level, or runs the level again where there is none.
    if (auto* modal = panel.getComponent<engine::ModalScreen>()) modal->defaultButton = b.next ? b.next : b.restart;
    return b;
}

engine::Text& counterRow(engine::GameObject& panel, const std::string& name, const std::string& label, float y,
                         const std::string& unit) {
    ui::text(panel, name + "Label", label, {Anchor::Top, {-120, y}, {240, 40}}, 28, TextAnchor::MiddleLeft);
    ui::text(panel, name + "Unit", unit, {Anchor::Top, {232, y}, {40, 40}}, 24, TextAnchor::MiddleLeft);
    return ui::text(panel, name, "0", {Anchor::Top, {110, y}, {180, 40}}, 32, TextAnchor::MiddleRight, kPanelGold);
}

engine::Button& replayButton(engine::GameObject& panel) {
    // Above the row of end buttons, clear of the title and the counters.
    return ui::button(panel, "ReplayButton", "REPLAY", {Anchor::Bottom, {-200, 100}, {180, 46}}, kPanelNeutral, 22);
}

} // namespace

ScreenObjects buildScreens(engine::Scene& scene, const std::string& levelTitle, const std::string& objective) {
    ScreenObjects s;
    auto& canvas = ui::canvas(scene, "ScreensCanvas", 5);
    s.canvas = &canvas;

    auto& goal = screen(canvas, "ObjectiveScreen", levelTitle, kPanelGold, {780, 320});
    ui::text(goal, "Objective", objective, {Anchor::Center, {0, 0}, {720, 130}}, 26);
    s.objectiveOk = &ui::button(goal, "ObjectiveOk", "LET'S GO", {Anchor::Bottom, {0, 26}, {220, 60}}, kPanelGood);
    goal.getComponent<engine::ModalScreen>()->defaultButton = s.objectiveOk;
    s.objective = &goal;

    // The result screen: its own canvas, shown on completion.
    auto& result = ui::canvas(scene, "GC_Canvas", 6);
    s.result = &result;
    auto& panel = screen(result, "GameCompleteScreen", "LEVEL COMPLETE!", kPanelGold, {680, 570});
    s.resultDistance = &counterRow(panel, "DistanceCount", "DISTANCE", -100, "m");
    s.resultDamage = &counterRow(panel, "DamageCount", "DAMAGE", -150, "%");
    s.resultCoinCount = &counterRow(panel, "CoinsCount", "COINS", -200, "");
    s.distanceSlider = &ui::slider(panel, "DistanceSlider", {Anchor::Top, {0, -262}, {520, 26}}, 0.0f, 300.0f, 0.0f);
    s.distanceSlider->interactable = false;
    s.distanceSlider->fillColor = kPanelGold;
    ui::text(panel, "SliderLow", "0", {Anchor::Top, {-280, -292}, {60, 24}}, 18);
    ui::text(panel, "SliderHigh", "300", {Anchor::Top, {280, -292}, {60, 24}}, 18);
    auto& award = ui::rect(panel, "GC_Coins", {Anchor::Top, {0, -336}, {520, 50}});
    ui::text(award, "AwardLabel", "AWARD", {Anchor::Left, {80, 0}, {160, 44}}, 30, TextAnchor::MiddleLeft);
    s.resultAward = &ui::text(award, "CoinsOnLevelComplete", "0", {Anchor::Right, {-80, 0}, {200, 44}}, 40,
                              TextAnchor::MiddleRight, kPanelGold);
    s.resultAward->fontStyle = engine::Text::FontStyle::Bold;
    s.resultCoins = &award;
    s.resultButtons = endButtons(panel, true);
    s.resultButtons.replay = &replayButton(panel);
    auto& countSound = panel.addComponent<engine::AudioSource>();
    countSound.clip = engine::sounds::coinBlip();
    countSound.loop = true;
    countSound.playOnAwake = false;
    countSound.outputAudioMixerGroup = GameMixer::effects();
    s.coinCountSound = &countSound;

    s.tryAgain = &screen(canvas, "TryAgainScreen", "LANDED SHORT!", kPanelGold);
    ui::text(*s.tryAgain, "Hint", "So close. Hit the ramp faster, or pick another\nramp from the pause menu.",
             {Anchor::Center, {0, 10}, {580, 120}}, 26);
    // What the landing paid, as the complete screen shows it.
    auto& tryAgainAward = ui::rect(*s.tryAgain, "TryAgainCoins", {Anchor::Top, {0, -100}, {460, 44}});
    ui::text(tryAgainAward, "AwardLabel", "AWARD", {Anchor::Left, {40, 0}, {160, 44}}, 30, TextAnchor::MiddleLeft);
    s.tryAgainAward = &ui::text(tryAgainAward, "CoinsOnTryAgain", "0", {Anchor::Right, {-40, 0}, {200, 44}}, 40,
                                TextAnchor::MiddleRight, kPanelGold);
    s.tryAgainAward->fontStyle = engine::Text::FontStyle::Bold;
    s.tryAgainButtons = endButtons(*s.tryAgain, true);
    s.tryAgainButtons.replay = &replayButton(*s.tryAgain);

    s.failed = &screen(canvas, "GameFailScreen", "WIPED OUT!", {1.0f, 0.30f, 0.25f, 1.0f});
    ui::text(*s.failed, "Hint", "Stay on the track and clear the water.", {Anchor::Center, {0, 10}, {580, 120}}, 26);
    s.failedButtons = endButtons(*s.failed, false);

    s.timeUp = &screen(canvas, "TimeUpScreen", "TIME'S UP!", {1.0f, 0.30f, 0.25f, 1.0f});
    ui::text(*s.timeUp, "Hint", "Too slow! Go again.", {Anchor::Center, {0, 10}, {580, 120}}, 26);
    s.timeUpButtons = endButtons(*s.timeUp, false);

    auto& pause = screen(canvas, "PauseScreen", "PAUSED", engine::colors::white, {560, 520});
    s.resume = &ui::button(pause, "ResumeButton", "RESUME", {Anchor::Top, {0, -120}, {300, 58}}, kPanelGood);
    s.rampChoice = &ui::button(pause, "RampButton", "CHANGE RAMP", {Anchor::Top, {0, -190}, {300, 52}}, kPanelNeutral);
    s.vehicleChoice = &ui::button(pause, "VehicleButton", "CHANGE CAR", {Anchor::Top, {0, -252}, {300, 52}}, kPanelNeutral);
    s.settings = &ui::button(pause, "SettingsButton", "SETTINGS", {Anchor::Top, {0, -314}, {300, 52}}, kPanelNeutral);
    s.pauseRestart = &ui::button(pause, "PauseRestartButton", "RESTART", {Anchor::Bottom, {-110, 30}, {180, 56}}, kPanelNeutral);
    s.pauseHome = &ui::button(pause, "PauseHomeButton", "HOME", {Anchor::Bottom, {110, 30}, {180, 56}}, kBad);
    s.pause = &pause;

    s.settingsScreen = &screen(canvas, "SettingsScreen", "SETTINGS", engine::colors::white, {520, 300});
    ui::text(*s.settingsScreen, "Hint", "Sound and graphics settings live in the main menu.",
             {Anchor::Center, {0, 10}, {460, 100}}, 24);
    s.settingsClose = &ui::button(*s.settingsScreen, "SettingsClose", "CLOSE", {Anchor::Bottom, {0, 26}, {200, 56}});
    s.settingsScreen->getComponent<engine::ModalScreen>()->backButton = s.settingsClose;

    s.rampScreen = &screen(canvas, "RampSelectionScreen", "CHOOSE A RAMP", engine::colors::white, kChoiceScreenSize,
                           kChoiceScreen);
    for (int i = 0; i < kRampCount; ++i) {
        const auto& layout = rampLayouts()[static_cast<std::size_t>(i)];
        s.rampButtons.push_back(&ui::button(*s.rampScreen, "Ramp" + std::to_string(i) + "Button", layout.name,
                                            {Anchor::Center, {-220.0f + 220.0f * static_cast<float>(i), 20}, {190, 90}},
                                            layout.color));
    }

    // The cars in rows of three.
    s.vehicleScreen = &screen(canvas, "VehicleSelectionScreen", "CHOOSE A CAR", engine::colors::white, kChoiceScreenSize,
                              kChoiceScreen);
    for (int i = 0; i < kVehicleCount; ++i) {
        const auto& car = vehicleDesigns()[static_cast<std::size_t>(i)];
        const float column = static_cast<float>(i % 3);
        const float row = static_cast<float>(i / 3);
        s.vehicleButtons.push_back(&ui::button(*s.vehicleScreen, "Vehicle" + std::to_string(i) + "Button", car.name,
                                               {Anchor::Top, {-230.0f + 230.0f * column, -110.0f - 100.0f * row}, {210, 84}},
                                               car.paint, 22));
    }
    s.vehicleBack = &ui::button(*s.vehicleScreen, "VehicleBack", "BACK", {Anchor::Bottom, {0, 28}, {180, 56}}, kPanelNeutral);
    s.vehicleScreen->getComponent<engine::ModalScreen>()->backButton = s.vehicleBack;

    for (auto* hidden : {s.tryAgain, s.failed, s.timeUp, s.pause, s.settingsScreen, s.rampScreen, s.vehicleScreen})
        hidden->setActive(false);
    return s;
}

} // namespace game::scenes
