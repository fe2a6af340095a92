#pragma once
// What the gameplay scene's builder has made so far, handed from one section of the build to the
// next. Each section is one function; a section that adds to the scene reads what the earlier
// ones made and fills in its own part.

#include "GameplayHud.h"
#include "GameplayScreens.h"
#include "LevelGeometry.h"
#include "SharedTrack.h"
#include "TrackWorld.h"
#include "Vehicles.h"

#include "engine/core/Scene.h"

#include <vector>

namespace game {
class DamageManager;
class GameController;
class GameplayScreensHandler;
class HelpManager;
class NitroManager;
class ScoreCounterTwo;
class SliderMovement;
class Timer;
} // namespace game

namespace game::scenes {

struct GameplaySceneParts {
    int levelNo = 0;
    int vehicleNo = 0;
    bool hasLevel = false;
    bool hasVehicle = false;

    SharedTrackObjects track;
    /// Index = level number.
    std::vector<LevelObjects> levels;
    /// Index = vehicle number.
    std::vector<VehicleObjects> cars;
    HudObjects hud;
    ScreenObjects screens;
    /// The garage's black-out between taking a car and driving it (null without a garage).
    engine::GameObject* garageCover = nullptr;
    engine::GameObject* resultCamera = nullptr;

    engine::GameObject* controllerObject = nullptr;
    GameController* controller = nullptr;
    DamageManager* damage = nullptr;
    Timer* timer = nullptr;
    HelpManager* help = nullptr;
    ScoreCounterTwo* counters = nullptr;
    SliderMovement* slider = nullptr;
    GameplayScreensHandler* screensHandler = nullptr;
    NitroManager* nitro = nullptr;
    engine::GameObject* backKey = nullptr;

    TrackWorldObjects world;

    /// The played level's objects; only valid when `hasLevel`.
    const LevelObjects& level() const { return levels[static_cast<std::size_t>(levelNo)]; }
    /// The played car; only valid when `hasVehicle`.
    const VehicleObjects& car() const { return cars[static_cast<std::size_t>(vehicleNo)]; }
    /// The objects of the car whose root is `root`, if it is one of this scene's cars.
    const VehicleObjects* carOf(const engine::GameObject& root) const {
        for (const VehicleObjects& c : cars)
            if (c.root == &root) return &c;
        return nullptr;
    }
};

} // namespace game::scenes
