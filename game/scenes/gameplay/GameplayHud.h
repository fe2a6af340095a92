#pragma once
// The driving HUD of the gameplay scene: time and hurry warning, wallet, distance, damage bar,
// speed lines, prop pop-ups, the pause button, the on-screen driving buttons, and the
// commentary canvas with the first-time air-controls help.

#include "engine/core/Scene.h"
#include "game/garage/DriveButton.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Button;
class Text;
} // namespace engine

namespace game {
class CoinFlight;
} // namespace game

namespace game::scenes {

struct HudObjects {
    engine::GameObject* mainCanvas = nullptr;
    engine::GameObject* drivingPanel = nullptr; ///< time, damage, distance: hidden on completion
    engine::GameObject* drivingCanvas = nullptr;
    engine::Text* timerText = nullptr;
    engine::GameObject* hurry = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Text* distanceText = nullptr;
    engine::GameObject* damageFill = nullptr;
    engine::Text* damagePercent = nullptr;
    engine::GameObject* speedLines = nullptr;
    engine::GameObject* barrierPopup = nullptr;
    engine::GameObject* boxPopup = nullptr;
    engine::GameObject* conePopup = nullptr;
    engine::AudioSource* coinSound = nullptr;
    game::CoinFlight* coinFlight = nullptr;
    engine::Button* pauseButton = nullptr;
    /// An on-screen driving button and what it drives.
    struct DrivingButton {
        engine::GameObject* object = nullptr;
        DriveButton::Control control = DriveButton::Control::Throttle;
    };
    /// Gas, brake and the two steering buttons, in that order.
    std::vector<DrivingButton> drivingButtons;
    /// The button that drives `control`, or none.
    engine::GameObject* drivingButton(DriveButton::Control control) const {
        for (const DrivingButton& button : drivingButtons)
            if (button.control == control) return button.object;
        return nullptr;
    }
    /// The on-screen nitro, held as the key Q is.
    engine::Button* nitroButton = nullptr;

    engine::GameObject* commentaryCanvas = nullptr;
    engine::Text* commentary = nullptr;
    engine::GameObject* airHelp = nullptr;
    engine::Button* airHelpOk = nullptr;
    engine::AudioSource* helpSound = nullptr;
};

HudObjects buildHud(engine::Scene& scene, const std::string& levelTitle);

} // namespace game::scenes
