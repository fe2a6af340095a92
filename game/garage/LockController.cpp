#include "LockController.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/state/PrefKeys.h"

#include <string>
#include "game/state/Wallet.h"

namespace game {

namespace keys = state::keys;

void LockController::bindMethods(engine::MethodTable& t) {
    t.bind("Purchased", &LockController::Purchased);
}


std::int32_t LockController::unlockFlag() const {
    return keys::VehicleButtonUnlocked(prefix, id).get();
}

void LockController::setUnlockFlag() const {
    keys::VehicleButtonUnlocked(prefix, id).set(1);
}

void LockController::onEnable() {
    totalCoins = keys::TotalCoins.get();
    if (price <= 0) setUnlockFlag();
    if (priceText) priceText->text = std::to_string(price);
    const bool isBoughtInGarage = !garageName.empty() && keys::GarageVehicle(garageName).get() == 1;
    Unlock(unlockFlag() == 0 && !isBoughtInGarage);
}

void LockController::Unlock(bool u) {
    isLock = u;
    if (lockImage) lockImage->setActive(u);
}

void LockController::Purchased() {
    int coins = keys::TotalCoins.get() - price;
    if (coins < 1) coins = 0; // the wallet never goes below zero here
    totalCoins = coins;
    // The wallet and the unlock are saved as one: a process killed here keeps both or neither.
    engine::prefs().transaction([&] {
        state::setWallet(keys::TotalCoins, coins, state::walletwriters::kPurchase);
        setUnlockFlag();
    });
    state::announceTrade("CAR BOUGHT");
    Unlock(false);
}

} // namespace game
