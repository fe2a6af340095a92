#pragma once
// The rating scheduler's scene content: the dialogue template with its three buttons, and the
// scheduler object a menu scene carries (watched events and limits are set here).

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

/// The rating dialogue: "RatingDialogue" with "RateButton", "NotNowButton" and "RemindMeLatterButton".
engine::PrefabRef ratingDialoguePrefab();
/// Adds the "RatingSystem" object to a scene (the first one to start stays for the whole run).
engine::GameObject& addRatingSystem(engine::Scene& scene);

} // namespace game
