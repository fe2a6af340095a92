#pragma once
// The cross-promotion icon ad: a canvas with one tappable icon at the bottom left, which goes to
// the scene's "IconAdPosition" marker when there is one.

#include "engine/core/GameObject.h"

namespace game {

/// "IconAd" with the child "Icon" (image and button).
engine::PrefabRef iconAdPrefab();

} // namespace game
