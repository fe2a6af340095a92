#include "TutorialControlWatch.h"

#include "engine/core/Engine.h"
#include "engine/physics/VehicleController.h"

#include <cmath>

namespace game {

void TutorialControlWatch::update() {
    if (TutorialUI && HideWhileShown) {
        const bool isHelpUp = HideWhileShown->activeInHierarchy();
        if (TutorialUI->activeSelf() == isHelpUp) TutorialUI->setActive(!isHelpUp);
    }
    TutorialCompleteTests* bridge = Bridge.get();
    if (!bridge) return;
    if (const engine::VehicleController* car = Vehicle.get()) {
        const engine::DriverInput& in = car->appliedInput();
        if (in.throttle > kUsed) bridge->DriveCarPressed();
        if (std::abs(in.steer) > kUsed) bridge->RacePressed();
        if (in.brake > kUsed || in.throttle < -kUsed) bridge->BrakePressed();
    }
    if (engine::input().getKey(engine::KeyCode::Q)) bridge->ControlCarPressed();
}

} // namespace game
