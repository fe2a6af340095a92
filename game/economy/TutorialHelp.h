#pragma once
// One step of the tutorial: its help overlay, the control it teaches and what to show once done.

#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace game {

struct TutorialHelp {
    engine::Ref<engine::GameObject> HelpGO;
    engine::Ref<engine::GameObject> ControlGO;      // may be empty
    engine::Ref<engine::GameObject> GoOnCompletion; // may be empty
    float Delay = 0.0f; // seconds of game time from scheduling to showing
};

/// "[Help0 (Control0) after 1 s, ...]": each step's overlay, its control and its delay.
std::string propertyText(const std::vector<TutorialHelp>& steps);

} // namespace game
