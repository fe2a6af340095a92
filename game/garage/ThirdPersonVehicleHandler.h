#pragma once
// The walk-around garage: the player walks among parked vehicles, each in its own bay. Entering
// a bay shows that vehicle's property panel and a select button (free or bought) or a buy button
// with the price; buying takes the price from the wallet and marks the vehicle bought for good.
// Selecting opens the bay's shutter, and a second later the chosen vehicle becomes the level's:
// every other drivable vehicle is destroyed, the driving HUD comes on and the gameplay
// controller is told which vehicle is in play.

#include "CarInfo.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessStatic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <vector>

namespace game {

class ThirdPersonVehicleHandler : public engine::Behaviour {
    SD_COMPONENT(ThirdPersonVehicleHandler, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t) {
        t.property("coinsText", &ThirdPersonVehicleHandler::coinsText);
        t.property("Timer", &ThirdPersonVehicleHandler::Timer);
        t.property("DistanceTravelled", &ThirdPersonVehicleHandler::DistanceTravelled);
        t.property("selectCarButton", &ThirdPersonVehicleHandler::selectCarButton).required();
        t.property("currentVehicle", &ThirdPersonVehicleHandler::currentVehicle);
        t.property("playerVehicleArray", &ThirdPersonVehicleHandler::playerVehicleArray);
        t.property("DisableObjectsAfterSelection", &ThirdPersonVehicleHandler::DisableObjectsAfterSelection);
        t.property("EnableObjectsAfterSelection", &ThirdPersonVehicleHandler::EnableObjectsAfterSelection);
        t.property("BlackOut", &ThirdPersonVehicleHandler::BlackOut);
        t.property("currentVehicleIndex", &ThirdPersonVehicleHandler::currentVehicleIndex);
        t.property("purchaseDialog", &ThirdPersonVehicleHandler::purchaseDialog).required();
        t.property("lackCoinsDialog", &ThirdPersonVehicleHandler::lackCoinsDialog).required();
        t.property("coinsTextInDialog", &ThirdPersonVehicleHandler::coinsTextInDialog);
        t.property("purchaseBtn", &ThirdPersonVehicleHandler::purchaseBtn).required();
        t.property("coinsTextInPurchaseBtn", &ThirdPersonVehicleHandler::coinsTextInPurchaseBtn);
        t.property("VehicleProperties", &ThirdPersonVehicleHandler::VehicleProperties);
        t.property("onVehicleTaken", &ThirdPersonVehicleHandler::onVehicleTaken);
    }

    using ObjectRef = engine::Ref<engine::GameObject>;

    inline static engine::ProcessStatic<engine::Ref<ThirdPersonVehicleHandler>> Instance;

    engine::Ref<engine::Text> coinsText;
    ObjectRef Timer;
    ObjectRef DistanceTravelled;
    engine::Ref<engine::Button> selectCarButton;
    ObjectRef currentVehicle;
    std::vector<CarInfo> playerVehicleArray;
    std::vector<ObjectRef> DisableObjectsAfterSelection;
    std::vector<ObjectRef> EnableObjectsAfterSelection;
    ObjectRef BlackOut;
    std::int32_t currentVehicleIndex = 0;
    ObjectRef purchaseDialog;
    ObjectRef lackCoinsDialog;
    engine::Ref<engine::Text> coinsTextInDialog;
    engine::Ref<engine::Button> purchaseBtn;
    engine::Ref<engine::Text> coinsTextInPurchaseBtn;
    std::vector<ObjectRef> VehicleProperties;

    /// Raised by selectCar once the chosen vehicle is active, after the gameplay controller was
    /// told: the scene moves the vehicle to the level's start and hands it the driving controls.
    engine::Event<engine::GameObject&> onVehicleTaken;

    void awake() override;
    void start() override;

    void showSelectCarButton(VEHICLE_LIST selectedCar);
    void hideSelectCarButton();
    std::int32_t getCarIndex(VEHICLE_LIST carName) const;
    static bool isPurchased(VEHICLE_LIST currentVehicleName);
    void showPurchaseDialog();
    void yesBtnPurchaseDialog();
    void noBtnPurchaseDialog();
    void showLackCoinsDialog();
    void okBtnLackCoinsDialog();
    void ShutterOpen();
    void selectCar();
    void hideBlackOut();

    static void bindMethods(engine::MethodTable& t);

private:
    /// The record of the bay last entered; nothing when the garage has no vehicles.
    const CarInfo* currentRecord() const;
    void showWallet(int coins);
};

} // namespace game
