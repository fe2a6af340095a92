#include "DriveButton.h"

#include "engine/physics/VehicleController.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace game {

SD_PROPERTY_TABLE(DriveButton)

void DriveButton::bindProperties(engine::PropertyTable& t) { t.pollsControl(); }

void DriveButton::apply(float amount) {
    if (!vehicle) return;
    switch (control) {
    case Control::Throttle:
        vehicle->setThrottle(amount);
        vehicle->setAirPitch(amount); // nose down in the air
        break;
    case Control::Reverse:
        vehicle->setThrottle(-amount);
        vehicle->setAirPitch(-amount);
        break;
    case Control::SteerLeft:
        vehicle->setSteer(-amount);
        vehicle->setAirRoll(-amount);
        break;
    case Control::SteerRight:
        vehicle->setSteer(amount);
        vehicle->setAirRoll(amount);
        break;
    case Control::Brake:
        vehicle->setBrake(amount);
        break;
    }
}

void DriveButton::update() {
    auto* ui = gameObject().engine().module<engine::UiSystem>();
    auto* selectable = getComponent<engine::Selectable>();
    // The pointer, or any finger on it: on a phone GAS stays down while another finger steers.
    const bool isHeld = ui && selectable && ui->isHeld(*selectable);
    if (isHeld == m_isHeld) return;
    m_isHeld = isHeld;
    apply(isHeld ? 1.0f : 0.0f);
}

void DriveButton::onDisable() {
    // Releases the control here because a disabled button gets no further update in which to
    // notice the release.
    if (m_isHeld) apply(0.0f);
    m_isHeld = false;
}

} // namespace game
