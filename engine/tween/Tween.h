#pragma once
// Tweens of scene objects, driven by named arguments (see TweenArgs.h). They run in game time.
//
// rotateTo: turns `target` to "rotation" (Euler angles in degrees, applied as the transform
// applies them) over "time" seconds, the shorter way round.
//   "rotation"  vector, required
//   "time"      seconds, default 1
//   "delay"     seconds before it starts, default 0
//   "islocal"   true: angles relative to the parent; default false (world angles)
//   "easeType"  an EaseType number or name (5 or "easeInOutCubic"); default linear
//   "looptype"  0 / "none": once; 1 / "loop": again from the start; 2 / "pingPong": back and
//               forth between the start and the target, each swing taking "time"
// Bad or unknown arguments are logged and left out; a tween without a target rotation does nothing.

#include "TweenArgs.h"
#include "engine/core/GameObject.h"

namespace engine::tween {

void rotateTo(GameObject& target, const TweenArgs& args);
/// Stops every tween on `target`, leaving it where it is.
void stop(GameObject& target);
bool isTweening(const GameObject& target);

} // namespace engine::tween
