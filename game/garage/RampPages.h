#pragma once
// What both ramp screens share: two pages of ramp buttons, and a ramp button that stores its
// ramp before the gameplay scene starts loading.

#include "engine/core/GameObject.h"

namespace game {

/// Page 1 shows `page1` and hides `page2`; page 2 the other way round.
void showRampPage(const engine::Ref<engine::GameObject>& page1, const engine::Ref<engine::GameObject>& page2,
                  int page);
/// Writes "SelectedRamp", then loads "GamePlay" through the level loader.
void chooseRampAndPlay(int ramp);

} // namespace game
