/*
 * On each enable, starts a coroutine that waits in unscaled time, then deactivates its own object.
 */
#include "BlackOutCover.h"

#include "engine/core/GameObject.h"

namespace game {

void BlackOutCover::onEnable() {
    startCoroutine(hideLater());
}

engine::Routine BlackOutCover::hideLater() {
    co_await engine::WaitForSecondsRealtime{seconds};
    gameObject().setActive(false);
}

} // namespace game
