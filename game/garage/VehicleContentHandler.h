#pragma once
// What the vehicle buttons of the vehicle selection screen mean: pressing an unlocked vehicle
// plays it, pressing a locked one asks to buy it, and buying plays it at once.

#include "ContentHandler.h"

namespace game {

class VehicleSelection;

class VehicleContentHandler : public ContentHandler {
    SD_COMPONENT(VehicleContentHandler, ContentHandler)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<VehicleSelection>, VS, required);

    void start() override;
    /// Bound to each vehicle button, which passes its own scene object.
    void VehicleSelect(engine::GameObject* obj);

    void InitContent() override {}
    void RefreshAfterPurchase(engine::GameObject* o) override;
    void RefreshIgnorePurchase() override {}

private:
    void VehicleLockController(engine::GameObject* obj);
};

} // namespace game
