#pragma once
// One step of the tutorial: its help overlay, the control it teaches and what to show once done.

#include "engine/core/GameObject.h"

namespace game {

struct TutorialHelp {
    engine::Ref<engine::GameObject> HelpGO;
    engine::Ref<engine::GameObject> ControlGO;      // may be empty
    engine::Ref<engine::GameObject> GoOnCompletion; // may be empty
    float Delay = 0.0f; // seconds of game time from scheduling to showing
};

} // namespace game
