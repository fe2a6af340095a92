#pragma once
// The world around the stunt track: three environments drawn at random (sky, ground, falling
// snow), a slowly turning sky, decorative ramps and object groups of the scenery, the five base
// worlds with their moving trucks, the moving and breakable props of every level, the stunt
// cameras over the jumps, the environment screen, the in-level settings panel, the HUD labels
// and photo mode.

#include "GameplayHud.h"
#include "GameplayScreens.h"
#include "LevelGeometry.h"
#include "Vehicles.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"

#include <vector>

namespace game {
class BaseSelection;
class FallingSnow;
class PhotoModeSwitch;
class SettingController;
class Skybox_RampChanger;
class StuntCamChange;
class TrackSideCamera;
} // namespace game

namespace game::scenes {

struct TrackWorldObjects {
    Skybox_RampChanger* environment = nullptr;
    FallingSnow* snowVehicle = nullptr;
    FallingSnow* snowTps = nullptr;
    BaseSelection* bases = nullptr;
    SettingController* settings = nullptr;
    PhotoModeSwitch* photoMode = nullptr;
    /// Photo mode's BACK, shown while the photo camera flies.
    engine::Button* photoBack = nullptr;
    engine::GameObject* environmentScreen = nullptr;
    /// Cuts to the stunt camera over each level's jump, and back to the driving camera after it.
    std::vector<StuntCamChange*> stuntCuts;
    std::vector<StuntCamChange*> stuntReturns;
    std::vector<TrackSideCamera*> stuntCameras;
};

struct TrackWorldInputs {
    int levelNo = 0;
    const std::vector<LevelObjects>* levels = nullptr;
    const HudObjects* hud = nullptr;
    const ScreenObjects* screens = nullptr;
};

TrackWorldObjects buildTrackWorld(engine::Scene& scene, const TrackWorldInputs& in);

/// The sky of a world in the environment changer's numbering (0 green, 1 snow, 2 desert; any
/// other number the green one's), a material of its own.
engine::MaterialRef worldSky(int world);

/// Points the stunt cameras, the snow and photo mode at `car`, the vehicle in play.
void followVehicle(TrackWorldObjects& world, const VehicleObjects& car);

} // namespace game::scenes
