#pragma once
// The gameplay scene's back key and its leave-level dialogue.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game::scenes {

/// "LeaveLevelDialogue": "YesButton" leaves for the main menu, "NoButton" plays on.
engine::PrefabRef leaveLevelDialoguePrefab();
/// The object "BackKey" with the scene's back-key handler.
engine::GameObject& addGameplayBackKey(engine::Scene& scene);

} // namespace game::scenes
