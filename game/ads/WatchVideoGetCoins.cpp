/*
 * Ties the visibility of a coin offer to whether a rewarded video can be shown, tested anew in
 * every late update.
 */
#include "WatchVideoGetCoins.h"

#include "AdInitializer.h"

namespace game {

void WatchVideoGetCoins::bindProperties(engine::PropertyTable& t) {
    t.property("UI", &WatchVideoGetCoins::UI);
    t.property("CanShow", &WatchVideoGetCoins::CanShow);
}

void WatchVideoGetCoins::lateUpdate() {
    engine::GameObject* offer = UI.get();
    if (!offer) return;
    CanShow = AdInitializer::CanShowUnityAdIncentivized();
    // Compared first, so setActive runs only on a change.
    if (offer->activeSelf() != CanShow) offer->setActive(CanShow);
}

void WatchVideoGetCoins::WatchVideoAndGetCoins() {
    AdInitializer::ShowUnityAdIncentivizedGetCoins();
}

} // namespace game
