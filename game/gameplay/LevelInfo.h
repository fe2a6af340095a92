#pragma once
// One level of the gameplay scene: where the car starts, how long the player has, and the scenery
// that is only switched on while this level is played.

#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace game {

struct LevelInfo {
    engine::Ref<engine::GameObject> vehiclePosition;
    /// In countdown units: sixtieths of a second (3600 is one minute).
    float levelTime = 0.0f;
    engine::Ref<engine::GameObject> levelDetail;
};

/// "[(\"Start1\", 3600, \"Level1\"), ...]": each level's start, time and scenery.
std::string propertyText(const std::vector<LevelInfo>& levels);

} // namespace game
