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
    using ObjectRef = engine::Ref<engine::GameObject>;

    inline static engine::ProcessStatic<engine::Ref<ThirdPersonVehicleHandler>> Instance;

    SD_PROPERTY(engine::Ref<engine::Text>, coinsText);
    SD_PROPERTY(ObjectRef, Timer);
    SD_PROPERTY(ObjectRef, DistanceTravelled);
    SD_PROPERTY(engine::Ref<engine::Button>, selectCarButton, required);
    SD_PROPERTY(ObjectRef, currentVehicle);
    SD_PROPERTY(std::vector<CarInfo>, playerVehicleArray);
    SD_PROPERTY(std::vector<ObjectRef>, DisableObjectsAfterSelection);
    SD_PROPERTY(std::vector<ObjectRef>, EnableObjectsAfterSelection);
    SD_PROPERTY(ObjectRef, BlackOut);
    SD_PROPERTY(std::int32_t, currentVehicleIndex) = 0;
    SD_PROPERTY(ObjectRef, purchaseDialog, required);
    SD_PROPERTY(ObjectRef, lackCoinsDialog, required);
    SD_PROPERTY(engine::Ref<engine::Text>, coinsTextInDialog);
    SD_PROPERTY(engine::Ref<engine::Button>, purchaseBtn, required);
    SD_PROPERTY(engine::Ref<engine::Text>, coinsTextInPurchaseBtn);
    SD_PROPERTY(std::vector<ObjectRef>, VehicleProperties);

    /// Raised by selectCar once the chosen vehicle is active, after the gameplay controller was
    /// told: the scene moves the vehicle to the level's start and hands it the driving controls.
    SD_PROPERTY(engine::Event<engine::GameObject&>, onVehicleTaken);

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
