#pragma once
// Timeline commands that drive the car in play, for scripted drives (headless runs and tests):
//   FRAME throttle VALUE     -1 (reverse) .. 1        FRAME steer VALUE      -1 (left) .. 1 (right)
//   FRAME brake VALUE        0 .. 1                   FRAME airpitch VALUE   -1 .. 1 (nose down > 0)
//   FRAME airroll VALUE      -1 .. 1 (right > 0)      FRAME nitro on|off     holds or lets go of Q
//   FRAME release            every control back to 0
// Each value stays until changed, like a held pedal. Buttons are pressed by name with the UI's
// own "click NAME"; keys with "key down|up NAME".

namespace engine {
class Engine;
class VehicleController;
} // namespace engine

namespace game {

void registerDriveCommands(engine::Engine& engine);

/// The car the player drives now: the gameplay controller's, else the first one tagged "PlayerCar".
engine::VehicleController* carInPlay();

} // namespace game
