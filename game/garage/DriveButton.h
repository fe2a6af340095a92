#pragma once
// DriveButton: an on-screen driving control. While the player holds it down it feeds one
// control of the vehicle (throttle, reverse, steering, air pitch); on release it lets go.

#include "engine/core/Component.h"

namespace engine {
class Selectable;
class VehicleController;
} // namespace engine

namespace game {

class DriveButton : public engine::Behaviour {
    SD_COMPONENT(DriveButton, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindProperties(engine::PropertyTable& t);

    enum class Control { Throttle, Reverse, SteerLeft, SteerRight, Brake };

    SD_PROPERTY(Control, control) = Control::Throttle;
    SD_PROPERTY(engine::Ref<engine::VehicleController>, vehicle);

    void update() override;
    void onDisable() override;

private:
    void apply(float amount);
    bool m_isHeld = false;
};

} // namespace game
