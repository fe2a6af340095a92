#pragma once
// The service dialogues of the menus (update, information, privacy) and the watchers that bring
// them up when the ad start-up has scheduled them.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

/// "UpdateDialogue": "Text", "UpdateButton", "NotNowButton".
engine::PrefabRef updateDialoguePrefab();
/// "PrivacyDialogue": "Text", "PrivacyButton", "DoneButton".
engine::PrefabRef privacyDialoguePrefab();
/// "InformationDialogue": "Heading", "Text", "DoneButton".
engine::PrefabRef informationDialoguePrefab();
/// The object "ServiceDialogues" with the three watchers and their templates.
engine::GameObject& addServiceDialogueWatchers(engine::Scene& scene);

} // namespace game
