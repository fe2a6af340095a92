#include "LandingVerdict.h"

#include "GameController.h"
#include "HelpManager.h"

#include "engine/core/Engine.h"
#include "engine/physics/VehicleController.h"
#include "game/state/PlayerCar.h"

namespace game {

void LandingVerdict::bindMethods(engine::MethodTable& t) {
    t.bind("PerfectLanding", &LandingVerdict::PerfectLanding);
    t.bind("ShortLanding", &LandingVerdict::ShortLanding);
    t.bind("VeryShortLanding", &LandingVerdict::VeryShortLanding);
}

SD_PROPERTY_TABLE(LandingVerdict)

void LandingVerdict::earn(Verdict verdict) {
    if (m_hasSpoken || m_pending != Verdict::None) return;
    m_pending = verdict;
    m_heldFor = 0.0f;
}

void LandingVerdict::fixedUpdate() {
    if (m_pending == Verdict::None) return;
    const GameController* controller = GameController::Instance.get().get();
    const RunOutcome outcome = controller ? controller->runOutcome() : RunOutcome::None;
    if (outcome == RunOutcome::Failed || outcome == RunOutcome::TimeUp) {
        // Wiped out or out of time before the landing held: no verdict on it.
        m_pending = Verdict::None;
        m_hasSpoken = true;
        return;
    }
    engine::GameObject* car = state::PlayerCar::current();
    if (!car && controller) car = controller->currentVehicleObj.get();
    const auto* vehicle = car ? car->getComponentInChildren<engine::VehicleController>(true) : nullptr;
    m_heldFor = vehicle && vehicle->areAllWheelsGrounded() ? m_heldFor + static_cast<float>(engine::time().deltaTime()) : 0.0f;
    if (m_heldFor + 1e-4f < holdSeconds) return;
    const Verdict verdict = m_pending;
    m_pending = Verdict::None;
    m_hasSpoken = true;
    HelpManager* help = Help.get();
    if (!help) return;
    switch (verdict) {
    case Verdict::Perfect: help->showPerfectLandingString(); break;
    case Verdict::Short: help->showWorstLandingString(); break;
    case Verdict::VeryShort: help->showBadGoingString(); break;
    case Verdict::None: break;
    }
}

} // namespace game
