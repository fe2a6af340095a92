#pragma once
// A small scene that shows the frame loop at work: objects, a behaviour turning one of them,
// a repeating timed call, a routine and a change of scene.

#include "engine/core/Scene.h"

namespace game {

void buildDemoScene(engine::Scene& scene);
void buildDemoEndScene(engine::Scene& scene);

} // namespace game
