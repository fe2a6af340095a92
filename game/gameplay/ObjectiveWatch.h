#pragma once
// The level's objective panel gives way when the player drives off: a player who goes for the gas
// (on screen, keyboard or gamepad) instead of LET'S GO must not drive the run blind under it. It
// raises `onDriveOff` once, the first time the car's input moves while the panel is up.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class VehicleController;
}

namespace game {

class ObjectiveWatch : public engine::Behaviour {
    SD_COMPONENT(ObjectiveWatch, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<engine::VehicleController>, Vehicle, required);
    SD_PROPERTY(engine::Ref<engine::GameObject>, Objective, required); ///< the objective panel
    SD_PROPERTY(engine::Event<>, onDriveOff, required);

    void fixedUpdate() override;

    /// How far the gas, brake or steering must be pushed to count as driving off.
    static constexpr float kUsed = 0.2f;
};

} // namespace game
