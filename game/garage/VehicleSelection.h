#pragma once
// The vehicle selection screen: owns the purchase and not-enough-coins dialogues and remembers
// the vehicle button last pressed and its container (which carries the content handler).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class VehicleSelection : public engine::Behaviour {
    SD_COMPONENT(VehicleSelection, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t);

    using ObjectRef = engine::Ref<engine::GameObject>;

    ObjectRef PurchaseDialogue;
    ObjectRef NotEnoughCoinsDialogue;
    ObjectRef SelectedObj;
    ObjectRef SelectedObjContent;

    void start() override;
    void YES();
    void closeDailogue();
    void selectVehicle(int vehicleSelection);

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
