#pragma once
// A garage bay's trigger zone: the walking character ("Player") stepping in shows this bay's
// vehicle in the garage; stepping out hides the buttons and panels again.

#include "VEHICLE_LIST.h"
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class ThirdPersonCarSelection : public engine::Behaviour {
    SD_COMPONENT(ThirdPersonCarSelection, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(VEHICLE_LIST, currentCarName) = VEHICLE_LIST::MUSTANG;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

} // namespace game
