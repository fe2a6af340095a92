#pragma once
// CountdownWatch: the level's countdown stands while a screen that takes the player out of the
// drive is up (the objective briefing, the pause screen, the car and ramp choices opened from
// it). The countdown pauses when the first of them shows and resumes when the last one goes
// (LET'S GO, driving off, resume, a choice's back button), never after the run has its outcome.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace game {

class Timer;

class CountdownWatch : public engine::Behaviour {
    SD_COMPONENT(CountdownWatch, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<Timer>, Countdown, required);
    /// While any of these is shown, the countdown stands.
    SD_PROPERTY(std::vector<engine::Ref<engine::GameObject>>, HoldingScreens);

    void update() override;
    /// Whether the watch paused the countdown and will resume it.
    bool isHolding() const { return m_isHolding; }

    SD_PROPERTY_TABLE_IN_SOURCE;

private:
    bool m_isHolding = false;
};

} // namespace game
