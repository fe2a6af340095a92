/*
 * Stateless helpers for the ramp screens; the chosen ramp is passed on through the stored
 * preferences, not as an argument to the load.
 */
#include "RampPages.h"

#include "game/shell/ORVAApplication.h"
#include "game/state/PrefKeys.h"

namespace game {

void showRampPage(const engine::Ref<engine::GameObject>& page1, const engine::Ref<engine::GameObject>& page2,
                  int page) {
    if (page1) page1->setActive(page == 1);
    // Any number other than 1 shows the second page.
    if (page2) page2->setActive(page != 1);
}

void chooseRampAndPlay(int ramp) {
    state::keys::SelectedRamp.set(ramp);
    ORVAApplication::LoadLevel("GamePlay");
}

} // namespace game
