#include "ThirdPersonCarSelection.h"

#include "ThirdPersonVehicleHandler.h"
#include "engine/physics/Collider.h"

namespace game {

SD_PROPERTY_TABLE(ThirdPersonCarSelection)

void ThirdPersonCarSelection::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    ThirdPersonVehicleHandler::Instance->showSelectCarButton(currentCarName);
}

void ThirdPersonCarSelection::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    ThirdPersonVehicleHandler::Instance->hideSelectCarButton();
}

} // namespace game
