#pragma once
// The vehicle selection screen: owns the purchase and not-enough-coins dialogues and remembers
// the vehicle button last pressed and its container (which carries the content handler).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class VehicleSelection : public engine::Behaviour {
    SD_COMPONENT(VehicleSelection, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    using ObjectRef = engine::Ref<engine::GameObject>;

    SD_PROPERTY(ObjectRef, PurchaseDialogue);
    SD_PROPERTY(ObjectRef, NotEnoughCoinsDialogue);
    SD_PROPERTY(ObjectRef, SelectedObj);
    SD_PROPERTY(ObjectRef, SelectedObjContent);

    void start() override;
    void YES();
    void closeDailogue();
    void selectVehicle(int vehicleSelection);

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
