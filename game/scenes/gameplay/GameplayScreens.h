#pragma once
// The screens of the gameplay scene: the objective panel, the result screen with its counters
// and distance slider, the try-again, failure, time-up and pause screens, and the in-level
// settings, ramp and car choices. All but the objective panel start hidden.

#include "engine/core/Scene.h"

#include <string>

namespace engine {
class AudioSource;
class Button;
class Slider;
class Text;
} // namespace engine

namespace game::scenes {

/// The three buttons every end screen has.
struct EndButtons {
    engine::Button* restart = nullptr;
    engine::Button* home = nullptr;
    engine::Button* next = nullptr;
    /// The instant replay of the jump (complete and try-again screens only).
    engine::Button* replay = nullptr;
};

struct ScreenObjects {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* objective = nullptr;
    engine::Button* objectiveOk = nullptr;

    engine::GameObject* result = nullptr; ///< the level-complete canvas
    engine::GameObject* resultCoins = nullptr;
    engine::Text* resultDistance = nullptr;
    engine::Text* resultDamage = nullptr;
    engine::Text* resultCoinCount = nullptr;
    engine::Text* resultAward = nullptr;
    engine::Slider* distanceSlider = nullptr;
    engine::AudioSource* coinCountSound = nullptr;
    EndButtons resultButtons;

    engine::GameObject* tryAgain = nullptr;
    engine::Text* tryAgainAward = nullptr;
    EndButtons tryAgainButtons;
    engine::GameObject* failed = nullptr;
    EndButtons failedButtons;
    engine::GameObject* timeUp = nullptr;
    EndButtons timeUpButtons;

    engine::GameObject* pause = nullptr;
    engine::Button* resume = nullptr;
    engine::Button* pauseRestart = nullptr;
    engine::Button* pauseHome = nullptr;
    engine::Button* settings = nullptr;
    engine::Button* rampChoice = nullptr;
    engine::Button* vehicleChoice = nullptr;

    engine::GameObject* settingsScreen = nullptr;
    engine::Button* settingsClose = nullptr;
    engine::GameObject* rampScreen = nullptr;
    /// Index = ramp number.
    std::vector<engine::Button*> rampButtons;
    engine::GameObject* vehicleScreen = nullptr;
    std::vector<engine::Button*> vehicleButtons;
    engine::Button* vehicleBack = nullptr;
};

ScreenObjects buildScreens(engine::Scene& scene, const std::string& levelTitle, const std::string& objective);

} // namespace game::scenes
