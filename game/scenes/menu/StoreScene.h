#pragma once
// The store: coin and diamond packs, the rewarded video for coins, removing ads and unlocking
// every level; back returns to the screen that opened it.

#include "engine/core/Scene.h"

namespace game {

void buildStoreScene(engine::Scene& scene);

} // namespace game
