#pragma once
// The instant replay of the gameplay scene: the recorder on the played car, the stand-in car it
// is shown on, the track-side camera, the overlay that ends it, and the REPLAY buttons of the
// complete and try-again screens.

#include "GameplaySceneParts.h"

namespace game::scenes {

void addInstantReplay(engine::Scene& scene, GameplaySceneParts& parts);

} // namespace game::scenes
