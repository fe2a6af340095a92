#include "CoinsCollect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/state/PrefKeys.h"

#include <string>
#include "game/state/Wallet.h"

namespace game {

SD_PROPERTY_TABLE(CoinsCollect)

void CoinsCollect::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("PlayerCar")) return;
    totalCoins = state::keys::TotalCoins.get();
    if (flight) flight->launch(transform().position());
    gameObject().setActive(false);
    totalCoins += 10;
    if (coinsText) coinsText->text = std::to_string(totalCoins);
    state::setWallet(state::keys::TotalCoins, totalCoins, state::walletwriters::kPropHit);
    if (coinSound) coinSound->play();
    engine::Debug::log("now coins are ", totalCoins);
}

} // namespace game
