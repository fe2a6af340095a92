#include "CountdownWatch.h"

#include "GameController.h"
#include "Timer.h"

#include <algorithm>

namespace game {

SD_PROPERTY_TABLE(CountdownWatch)

void CountdownWatch::update() {
    Timer* timer = Countdown.get();
    if (!timer) return;
    const bool isScreenUp = std::any_of(HoldingScreens.begin(), HoldingScreens.end(),
                                        [](const engine::Ref<engine::GameObject>& s) { return s && s->activeInHierarchy(); });
    const GameController* controller = GameController::Instance.get().get();
    const bool hasRunEnded = controller && controller->runOutcome() != RunOutcome::None;
    if (isScreenUp && !m_isHolding) {
        // Only a countdown that is running with time left: one that is over keeps its state.
        if (timer->isRunning && timer->CurrentTime > 0.0f && !hasRunEnded) {
            timer->PauseTimer();
            m_isHolding = true;
        }
    } else if (!isScreenUp && m_isHolding) {
        m_isHolding = false;
        if (!hasRunEnded) timer->ResumeTimer();
    }
}

} // namespace game
