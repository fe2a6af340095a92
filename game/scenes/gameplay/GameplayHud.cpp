#include "GameplayHud.h"

#include "engine/audio/AudioSource.h"
#include "game/state/GameMixer.h"
#include "engine/audio/SoundSynth.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/UiBuilder.h"
#include "game/scenes/EconomyIcons.h"
#include "game/scenes/PanelColors.h"
#include "game/gameplay/CoinFlight.h"
#include "game/shell/HideUnderModal.h"

namespace game::scenes {

namespace {

using engine::Anchor;
using engine::TextAnchor;
namespace ui = engine::ui;

constexpr engine::Color kCoinYellow{1.0f, 0.84f, 0.15f, 1.0f};
constexpr engine::Color kHurryRed{1.0f, 0.30f, 0.25f, 1.0f};
constexpr engine::Color kDamageRed{0.78f, 0.22f, 0.20f, 1.0f};
constexpr engine::Color kDriveButton = kHudPanel;
constexpr engine::Color kGasGreen{0.15f, 0.65f, 0.28f, 0.75f};
constexpr engine::Color kNitroBlue{0.12f, 0.50f, 0.95f, 0.75f};
constexpr engine::Color kBrakeRed{0.78f, 0.22f, 0.20f, 0.75f};

// Adds a silent source to `owner`: with playOnAwake off, nothing is heard until some code plays
// it.
engine::AudioSource& sound(engine::GameObject& owner, engine::AudioClipRef clip, bool loop) {
    auto& source = owner.addComponent<engine::AudioSource>();
    source.clip = std::move(clip);
    source.loop = loop;
    source.playOnAwake = false;
    source.outputAudioMixerGroup = GameMixer::effects(); // the effects volume of the settings
    return source;
}

engine::GameObject& popup(engine::GameObject& parent, const std::string& name, const std::string& text, float y) {
    auto& t = ui::text(parent, name, text, {Anchor::Top, {0, y}, {360, 48}}, 36, TextAnchor::MiddleCenter, kCoinYellow);
    t.fontStyle = engine::Text::FontStyle::Bold;
    t.shadow = true; // over the world
    t.gameObject().setActive(false);
    return t.gameObject();
}

} // namespace

HudObjects buildHud(engine::Scene& scene, const std::string& levelTitle) {
    HudObjects hud;
    auto& canvas = ui::canvas(scene, "MainCanvas", 0);
    hud.mainCanvas = &canvas;

    // Speed lines at the screen's edges, under everything else.
    auto& lines = ui::rect(canvas, "Splashes", {Anchor::Stretch, {0, 0}, {0, 0}});
    for (int i = 0; i < 6; ++i) {
        const float y = -260.0f + 104.0f * static_cast<float>(i);
        ui::panel(lines, "LineLeft", {Anchor::Left, {40.0f + 14.0f * static_cast<float>(i % 3), y}, {90, 4}},
                  {1, 1, 1, 0.45f});
        ui::panel(lines, "LineRight", {Anchor::Right, {-40.0f - 14.0f * static_cast<float>((i + 1) % 3), y + 50.0f}, {90, 4}},
                  {1, 1, 1, 0.45f});
    }
    lines.setActive(false);
    hud.speedLines = &lines;

    auto& driving = ui::rect(canvas, "DrivingHud", {Anchor::Stretch, {0, 0}, {0, 0}});
    hud.drivingPanel = &driving;

    // Top left: time, hurry warning, damage.
    auto& timeBox = ui::panel(driving, "TimeBox", {Anchor::TopLeft, {20, -20}, {210, 70}}, kHudPanel).gameObject();
    ui::text(timeBox, "TimeLabel", "TIME", {Anchor::TopLeft, {12, -6}, {100, 22}}, 16, TextAnchor::UpperLeft);
    hud.timerText = &ui::text(timeBox, "TimerText", "00:00", {Anchor::Right, {-14, -6}, {150, 48}}, 40,
                              TextAnchor::MiddleRight);
    hud.timerText->fontStyle = engine::Text::FontStyle::Bold;
    auto& hurry = ui::text(driving, "HurryText", "HURRY UP!", {Anchor::TopLeft, {20, -96}, {210, 34}}, 28,
                           TextAnchor::MiddleCenter, kHurryRed);
    hurry.fontStyle = engine::Text::FontStyle::Bold;
    hurry.shadow = true; // under the timer, over the world
    hud.hurry = &hurry.gameObject();

    auto& damageBox = ui::panel(driving, "DamageBox", {Anchor::TopLeft, {20, -136}, {210, 56}}, kHudPanel).gameObject();
    ui::text(damageBox, "DamageLabel", "DAMAGE", {Anchor::TopLeft, {12, -4}, {100, 20}}, 16, TextAnchor::UpperLeft);
    hud.damagePercent = &ui::text(damageBox, "HealthPercentage", "0%", {Anchor::TopRight, {-12, -4}, {80, 20}}, 16,
                                  TextAnchor::UpperRight);
    auto& bar = ui::panel(damageBox, "DamageBar", {Anchor::Bottom, {0, 8}, {186, 14}}, {1, 1, 1, 0.18f}).gameObject();
    auto& fill = ui::panel(bar, "InnerHealthImage", {Anchor::Stretch, {0, 0}, {0, 0}}, kDamageRed).gameObject();
    // The bar grows from its left end as its horizontal scale rises.
    fill.requireComponent<engine::RectTransform>().pivot = {0.0f, 0.5f};
    fill.transform().setLocalScale({0.0f, 1.0f, 1.0f});
    hud.damageFill = &fill;

    // Top middle: the level; below it, the distance once measuring starts.
    // The level's name and the commentary stand over the sky: each wears a dark edge.
    ui::text(driving, "LevelTitle", levelTitle, {Anchor::Top, {0, -18}, {520, 34}}, 26, TextAnchor::MiddleCenter)
        .shadow = true;
    auto& distanceBox = ui::panel(driving, "DistanceBox", {Anchor::Top, {0, -58}, {200, 44}}, kHudPanel).gameObject();
    ui::text(distanceBox, "DistanceLabel", "DIST", {Anchor::Left, {10, 0}, {60, 30}}, 16, TextAnchor::MiddleLeft);
    hud.distanceText = &ui::text(distanceBox, "DistanceTravelled", "0", {Anchor::Right, {-12, 0}, {120, 36}}, 30,
                                 TextAnchor::MiddleRight);

    // Top right: wallet and pause.
    auto& wallet = ui::panel(driving, "Wallet", {Anchor::TopRight, {-100, -20}, {220, 56}}, kHudPanel).gameObject();
    // The daily reward's coin, so a coin reads as one wherever it is counted.
    auto& coinIcon = ui::image(wallet, "CoinIcon", {Anchor::Left, {28, 0}, {34, 34}}, game::coinIcon());
    coinIcon.raycastTarget = false;
    hud.coinFlight = &wallet.addComponent<CoinFlight>();
    hud.coinFlight->icon = coinIcon.gameObject().getComponent<engine::RectTransform>();
    hud.coinsText = &ui::text(wallet, "CoinsText", "0", {Anchor::Right, {-12, 0}, {150, 44}}, 28, TextAnchor::MiddleRight,
                              kCoinYellow);
    hud.coinsText->fontStyle = engine::Text::FontStyle::Bold;
    hud.pauseButton = &ui::button(driving, "PauseButton", "II", {Anchor::TopRight, {-20, -20}, {64, 56}}, kHudPanel, 28);
    hud.coinSound = &sound(wallet, engine::sounds::coinBlip(), false);

    hud.barrierPopup = &popup(driving, "BarrierScoreText", "BARRIER! +20", -120);
    hud.boxPopup = &popup(driving, "BoxScoreText", "BOX! +10", -160);
    hud.conePopup = &popup(driving, "ConeScoreText", "CONE! +10", -200);

    // The on-screen driving buttons.
    auto& controls = ui::canvas(scene, "DrivingCanvas", 1);
    hud.drivingCanvas = &controls;
    using Control = DriveButton::Control;
    auto drive = [&](const char* name, const char* label, const ui::Place& place, const engine::Color& color,
                     Control control) {
        auto& b = ui::button(controls, name, label, place, color, 34);
        hud.drivingButtons.push_back({&b.gameObject(), control});
    };
    drive("GasButton", "GAS", {Anchor::BottomRight, {-40, 40}, {130, 130}}, kGasGreen, Control::Throttle);
    drive("BrakeButton", "BRAKE", {Anchor::BottomRight, {-190, 40}, {110, 100}}, kBrakeRed, Control::Reverse);
    drive("LeftButton", "<", {Anchor::BottomLeft, {40, 40}, {120, 110}}, kDriveButton, Control::SteerLeft);
    drive("RightButton", ">", {Anchor::BottomLeft, {180, 40}, {120, 110}}, kDriveButton, Control::SteerRight);
    // Above GAS, under the thumb that holds it.
    hud.nitroButton = &ui::button(controls, "NitroButton", "NITRO", {Anchor::BottomRight, {-40, 186}, {130, 64}},
                                  kNitroBlue, 26);

    // Commentary over the HUD and under every screen.
    auto& talk = ui::canvas(scene, "LiveCommentaryHelp", 4);
    hud.commentaryCanvas = &talk;
    hud.commentary = &ui::text(talk, "LiveCommentary", "", {Anchor::Top, {0, -120}, {900, 60}}, 40,
                               TextAnchor::MiddleCenter, {1.0f, 0.84f, 0.15f, 0.0f});
    hud.commentary->fontStyle = engine::Text::FontStyle::Bold;
    hud.commentary->shadow = true;
    // Its line is above the result screens' windows.
    hud.commentary->gameObject().addComponent<HideUnderModal>();
    // The first-time air-controls help on a canvas of its own over everything: free mode switches
    // the commentary off, and the help must stay reachable (the game is all but frozen until it
    // is dismissed). It comes before the objective panel and hides it completely, so it is
    // wider and taller than that panel.
    auto& helpCanvas = ui::canvas(scene, "AirHelpCanvas", 9);
    auto& help = ui::panel(helpCanvas, "AirControlsHelpImage", {Anchor::Center, {0, 0}, {820, 380}},
                           {0.04f, 0.06f, 0.11f, 1.0f})
                     .gameObject();
    help.addComponent<engine::ModalScreen>();
    ui::text(help, "Title", "AIR CONTROLS", {Anchor::Top, {0, -24}, {560, 50}}, 38).fontStyle = engine::Text::FontStyle::Bold;
    ui::text(help, "Body",
             "In the air, W / S tip the nose down and up,\nA / D roll the car left and right.\n"
             "Land on all four wheels inside the green target.\nHold Q for nitro.",
             {Anchor::Center, {0, 10}, {560, 170}}, 24);
    hud.airHelpOk = &ui::button(help, "AirHelpOk", "GOT IT", {Anchor::Bottom, {0, 26}, {200, 56}});
    help.getComponent<engine::ModalScreen>()->defaultButton = hud.airHelpOk;
    help.setActive(false);
    hud.airHelp = &help;
    hud.helpSound = &sound(helpCanvas, engine::sounds::whoosh(), true);
    return hud;
}

} // namespace game::scenes
