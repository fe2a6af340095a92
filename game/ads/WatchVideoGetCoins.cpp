#include "WatchVideoGetCoins.h"

#include "AdInitializer.h"

namespace game {

SD_PROPERTY_TABLE(WatchVideoGetCoins)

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
