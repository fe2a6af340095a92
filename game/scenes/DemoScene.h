#pragma once
// A small scene that shows the engine at work: a 3D world (sky, fogged ground, a ramp, props,
// the sun, a red box on a turntable) and a HUD whose slider sets the turntable's speed and whose
// button ends the demo early; behind them a repeating timed call, a routine and a change of
// scene after a few seconds, to an end screen whose button starts the demo again.

#include "engine/core/Scene.h"

namespace game {

void buildDemoScene(engine::Scene& scene);
void buildDemoEndScene(engine::Scene& scene);

} // namespace game
