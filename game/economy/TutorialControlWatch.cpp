#include "TutorialControlWatch.h"

#include "engine/core/Engine.h"
#include "engine/physics/VehicleController.h"
#include "game/state/RunOutcome.h"

#include <cmath>

namespace game {

void TutorialControlWatch::update() {
    // Once the run has its outcome the result, failure and replay screens are the player's: the
    // tutorial's cards stay off them.
    const bool hasRunEnded = state::currentRunOutcome() != RunOutcome::None;
    if (TutorialUI) {
        const bool isHelpUp = HideWhileShown && HideWhileShown->activeInHierarchy();
        const bool isHidden = isHelpUp || hasRunEnded;
        if (TutorialUI->activeSelf() == isHidden) TutorialUI->setActive(!isHidden);
    }
    if (hasRunEnded) return;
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
