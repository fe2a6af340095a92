/*
 * Loads whichever scene the `StoreBackScene` preference names when back is pressed.
 */
#include "StoreSceneHandler.h"

#include "ORVAApplication.h"

#include "game/state/PrefKeys.h"

namespace game {

void StoreSceneHandler::StoreBackPressed() { ORVAApplication::LoadLevel(state::keys::StoreBackScene.get()); }

} // namespace game
