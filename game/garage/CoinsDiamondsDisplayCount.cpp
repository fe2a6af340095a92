#include "CoinsDiamondsDisplayCount.h"

#include "engine/ui/Text.h"
#include "game/state/PrefKeys.h"

#include <string>

namespace game {

SD_PROPERTY_TABLE(CoinsDiamondsDisplayCount)

void CoinsDiamondsDisplayCount::update() {
    if (CoinsCountDisplay) CoinsCountDisplay->text = std::to_string(state::keys::TotalCoins.get());
    if (DiamondsCountDisplay) DiamondsCountDisplay->text = std::to_string(state::keys::TotalDiamonds.get());
}

} // namespace game
