#include "ThirdPersonVehicleHandler.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameController.h"
#include "game/state/PrefKeys.h"
#include "game/state/VehicleOwnership.h"

#include <string>
#include "game/state/Wallet.h"

namespace game {

namespace keys = state::keys;

namespace {
template <class C> void setActiveIfSet(const engine::Ref<C>& component, bool active) {
    if (component) component->gameObject().setActive(active);
}
void showPrice(const engine::Ref<engine::Text>& label, int price) {
    if (label) label->text = std::to_string(price) + " $";
}
} // namespace

void ThirdPersonVehicleHandler::bindMethods(engine::MethodTable& t) {
    t.bind("hideSelectCarButton", &ThirdPersonVehicleHandler::hideSelectCarButton);
    t.bind("showPurchaseDialog", &ThirdPersonVehicleHandler::showPurchaseDialog);
    t.bind("yesBtnPurchaseDialog", &ThirdPersonVehicleHandler::yesBtnPurchaseDialog);
    t.bind("noBtnPurchaseDialog", &ThirdPersonVehicleHandler::noBtnPurchaseDialog);
    t.bind("showLackCoinsDialog", &ThirdPersonVehicleHandler::showLackCoinsDialog);
    t.bind("okBtnLackCoinsDialog", &ThirdPersonVehicleHandler::okBtnLackCoinsDialog);
    t.bind("ShutterOpen", &ThirdPersonVehicleHandler::ShutterOpen);
    t.bind("selectCar", &ThirdPersonVehicleHandler::selectCar);
    t.bind("hideBlackOut", &ThirdPersonVehicleHandler::hideBlackOut);
}


void ThirdPersonVehicleHandler::awake() {
    Instance = engine::Ref<ThirdPersonVehicleHandler>(this);
}

void ThirdPersonVehicleHandler::start() {
    showWallet(keys::TotalCoins.get());
    setActiveIfSet(Timer, false);
    setActiveIfSet(DistanceTravelled, false);
}

void ThirdPersonVehicleHandler::showWallet(int coins) {
    if (coinsText) coinsText->text = std::to_string(coins);
}

// Checks the range because the index can also be set through the property table, and because 0 is
// out of range when the array is empty.
const CarInfo* ThirdPersonVehicleHandler::currentRecord() const {
    if (currentVehicleIndex < 0 || currentVehicleIndex >= static_cast<int>(playerVehicleArray.size()))
        return nullptr;
    return &playerVehicleArray[static_cast<std::size_t>(currentVehicleIndex)];
}

// The first match wins; an unlisted name falls back to 0, the first vehicle.
std::int32_t ThirdPersonVehicleHandler::getCarIndex(VEHICLE_LIST carName) const {
    for (std::size_t i = 0; i < playerVehicleArray.size(); ++i)
        if (playerVehicleArray[i].vehicleName == carName) return static_cast<std::int32_t>(i);
    return 0;
}

bool ThirdPersonVehicleHandler::isPurchased(VEHICLE_LIST currentVehicleName) {
    // Bought here, or bought for the same car on the vehicle selection screen.
    const std::string_view name = vehicleListName(currentVehicleName);
    return !name.empty() && (keys::GarageVehicle(name).get() == 1 ||
                             state::wasVehicleBought(state::vehicleNoOfGarageName(name)));
}

void ThirdPersonVehicleHandler::showSelectCarButton(VEHICLE_LIST selectedCar) {
    currentVehicleIndex = getCarIndex(selectedCar);
    engine::Debug::log("current vehicle index ", currentVehicleIndex);
    const CarInfo* record = currentRecord();
    if (!record) return; // a garage without vehicles has nothing to show
    // The bought flag is looked up by the bay's own name, the price by the record found.
    if (record->price == 0 || isPurchased(selectedCar)) {
        setActiveIfSet(selectCarButton, true);
    } else {
        setActiveIfSet(purchaseBtn, true);
        showPrice(coinsTextInPurchaseBtn, record->price);
    }
    for (std::size_t i = 0; i < playerVehicleArray.size() && i < VehicleProperties.size(); ++i)
        setActiveIfSet(VehicleProperties[i], static_cast<int>(i) == currentVehicleIndex);
}

void ThirdPersonVehicleHandler::hideSelectCarButton() {
    setActiveIfSet(selectCarButton, false);
    setActiveIfSet(purchaseBtn, false);
    for (const auto& panel : VehicleProperties)
        setActiveIfSet(panel, false);
}

void ThirdPersonVehicleHandler::showPurchaseDialog() {
    const CarInfo* record = currentRecord();
    if (!record) return;
    if (keys::TotalCoins.get() < record->price) {
        setActiveIfSet(lackCoinsDialog, true);
        return;
    }
    setActiveIfSet(purchaseDialog, true);
    showPrice(coinsTextInDialog, record->price);
}

void ThirdPersonVehicleHandler::yesBtnPurchaseDialog() {
    const CarInfo* record = currentRecord();
    if (!record) return;
    const int coins = keys::TotalCoins.get() - record->price;
    // The car and the wallet are saved as one: a process killed here keeps both or neither.
    engine::prefs().transaction([&] {
        keys::GarageVehicle(vehicleListName(record->vehicleName)).set(1);
        state::setWallet(keys::TotalCoins, coins, state::walletwriters::kPurchase);
    });
    showWallet(coins);
    state::announceTrade("CAR BOUGHT");
    setActiveIfSet(purchaseDialog, false);
    setActiveIfSet(purchaseBtn, false);
    setActiveIfSet(selectCarButton, true);
}

void ThirdPersonVehicleHandler::noBtnPurchaseDialog() {
    setActiveIfSet(purchaseDialog, false);
}

void ThirdPersonVehicleHandler::showLackCoinsDialog() {
    setActiveIfSet(lackCoinsDialog, true);
}

void ThirdPersonVehicleHandler::okBtnLackCoinsDialog() {
    setActiveIfSet(lackCoinsDialog, false);
}

void ThirdPersonVehicleHandler::ShutterOpen() {
    // A second press while the shutter opens takes the same car once: the level starts once.
    if (isInvoking("selectCar")) return;
    for (std::size_t i = 0; i < playerVehicleArray.size(); ++i) {
        const auto& shutter = playerVehicleArray[i].LockedObject;
        if (!shutter) continue;
        if (auto* animation = shutter->getComponent<engine::Animation>())
            animation->setEnabled(static_cast<int>(i) == currentVehicleIndex);
    }
    invoke("selectCar", 1.0);
}

void ThirdPersonVehicleHandler::selectCar() {
    setActiveIfSet(BlackOut, true);
    auto& controller = GameController::Instance.get();
    const bool isFreeMode = controller && controller->isFreeMode;
    setActiveIfSet(Timer, !isFreeMode);
    setActiveIfSet(DistanceTravelled, !isFreeMode);

    for (std::size_t i = 0; i < playerVehicleArray.size(); ++i) {
        const CarInfo& record = playerVehicleArray[i];
        if (static_cast<int>(i) == currentVehicleIndex) {
            currentVehicle = record.vehicleObject;
            setActiveIfSet(record.vehicleDummyModel, false);
            setActiveIfSet(currentVehicle, true);
        } else if (record.vehicleObject) {
            engine::destroy(record.vehicleObject.get());
        }
    }
    if (controller) controller->initLevel(currentVehicle.get());
    if (currentVehicle) onVehicleTaken.invoke(*currentVehicle);

    for (const auto& object : DisableObjectsAfterSelection)
        setActiveIfSet(object, false);
    for (const auto& object : EnableObjectsAfterSelection)
        setActiveIfSet(object, true);
    hideSelectCarButton();
    invoke("hideBlackOut", 1.5);
}

void ThirdPersonVehicleHandler::hideBlackOut() {
    setActiveIfSet(BlackOut, false);
}

} // namespace game
