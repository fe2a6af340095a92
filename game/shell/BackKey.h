#pragma once
// What the back-key behaviours share: the key itself (Escape, which a gamepad's B also sends) and
// the open-or-close toggle of an exit dialogue.

#include "engine/core/GameObject.h"

namespace game::backkey {

/// The back key went down in this frame and is the scene's: a dialogue on top that the back key
/// closes (its close, "no" or "not now" button) takes it first, and then it went down for no one
/// else.
bool wentDown();

/// Closes the open dialogue: the time scale goes back to 1 and the copy is destroyed. False when
/// none is open (never made, or destroyed by its own "no" button).
bool closeDialogue(engine::Ref<engine::GameObject>& instance);

/// Makes a copy of the dialogue template; nothing, with an error line, without a template.
engine::GameObject* openDialogue(const engine::PrefabRef& dialogue);

/// Loads `scene` at once, without the loading screen.
void loadDirectly(const std::string& scene);

} // namespace game::backkey
