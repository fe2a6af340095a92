#include "VehicleSelection.h"

#include "ContentHandler.h"
#include "LockController.h"
#include "game/shell/ORVAApplication.h"
#include "game/state/PrefKeys.h"

namespace game {

void VehicleSelection::bindMethods(engine::MethodTable& t) {
    t.bind("YES", &VehicleSelection::YES);
    t.bind("closeDailogue", &VehicleSelection::closeDailogue);
    t.bind("selectVehicle", &VehicleSelection::selectVehicle);
}

SD_PROPERTY_TABLE(VehicleSelection)

void VehicleSelection::start() {
    // Content assigned before the scene starts is initialised here; otherwise there is nothing to
    // prepare yet.
    if (!SelectedObjContent) return;
    if (auto* content = SelectedObjContent->getComponent<ContentHandler>()) content->InitContent();
}

void VehicleSelection::YES() {
    if (SelectedObj) {
        // The purchase has to come before the refresh, because the vehicle handler's refresh goes
        // straight on to loading the level.
        if (auto* lock = SelectedObj->getComponent<LockController>()) lock->Purchased();
    }
    if (SelectedObjContent) {
        if (auto* content = SelectedObjContent->getComponent<ContentHandler>()) {
            content->RefreshAfterPurchase(SelectedObj.get());
            content->RefreshIgnorePurchase();
        }
    }
}

void VehicleSelection::closeDailogue() {
    if (PurchaseDialogue) PurchaseDialogue->setActive(false);
    if (NotEnoughCoinsDialogue) NotEnoughCoinsDialogue->setActive(false);
}

void VehicleSelection::selectVehicle(int vehicleSelection) {
    state::keys::SelectedVehicle.set(vehicleSelection);
    ORVAApplication::LoadLevel("GamePlay");
}

} // namespace game
