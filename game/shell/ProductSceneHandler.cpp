/*
 * Loads whichever scene the `ProductBackScene` preference names when back is pressed.
 */
#include "ProductSceneHandler.h"

#include "ORVAApplication.h"

#include "game/state/PrefKeys.h"

namespace game {

void ProductSceneHandler::StoreBackPressed() { ORVAApplication::LoadLevel(state::keys::ProductBackScene.get()); }

} // namespace game
