#include "VehicleContentHandler.h"

#include "LockController.h"
#include "VehicleSelection.h"
#include "engine/core/Engine.h"
#include "game/gameplay/GameController.h"
#include "game/shell/ORVAApplication.h"
#include "game/state/PrefKeys.h"

namespace game {

SD_PROPERTY_TABLE(VehicleContentHandler)

namespace keys = state::keys;

void VehicleContentHandler::start() {
    InitContent();
}

void VehicleContentHandler::VehicleSelect(engine::GameObject* obj) {
    VehicleLockController(obj);
}

void VehicleContentHandler::VehicleLockController(engine::GameObject* obj) {
    if (!obj) return;
    VS->SelectedObj = engine::Ref<engine::GameObject>(obj);
    VS->SelectedObjContent = engine::Ref<engine::GameObject>(obj->parent());
    const int coins = keys::TotalCoins.get();
    auto* lock = obj->getComponent<LockController>();
    if (!lock) {
        engine::Debug::logWarning("vehicle button ", obj->name(), " has no lock");
        return;
    }
    if (lock->isLock) {
        // Having exactly the price is enough: with 500 coins, a price of 500 opens the purchase
        // dialogue and 501 the other one.
        auto& dialogue = coins < lock->price ? VS->NotEnoughCoinsDialogue : VS->PurchaseDialogue;
        if (dialogue) dialogue->setActive(true);
        return;
    }
    keys::SelectedVehicle.set(lock->id);
    ORVAApplication::LoadLevel("GamePlay");
}

void VehicleContentHandler::RefreshAfterPurchase(engine::GameObject* o) {
    engine::Debug::logError("Vehicle is Purchased Nowwwwww");
    // Without a lock the selection saved earlier stays and decides which vehicle is shown below.
    if (auto* lock = o ? o->getComponent<LockController>() : nullptr) keys::SelectedVehicle.set(lock->id);
    const int n = keys::SelectedVehicle.get();
    auto& controller = GameController::Instance.get();
    if (!controller) return;
    for (std::size_t i = 0; i < controller->Vehicles.size(); ++i) {
        const auto& vehicle = controller->Vehicles[i];
        // The saved id doubles as an index into Vehicles: id 2 activates entry 2 and switches the
        // others off. An id outside the list matches nothing, so no level is loaded.
        if (static_cast<int>(i) == n) {
            if (vehicle) vehicle->setActive(true);
            if (VS && VS->PurchaseDialogue) VS->PurchaseDialogue->setActive(false);
            ORVAApplication::LoadLevel("GamePlay");
        } else if (vehicle) {
            vehicle->setActive(false);
        }
    }
}

} // namespace game
