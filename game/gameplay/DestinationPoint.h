#pragma once
// The finish zone: the first time the car reaches it the level is complete.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class DestinationPoint : public engine::Behaviour {
    SD_COMPONENT(DestinationPoint, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    /// Not yet reached.
    SD_PROPERTY(bool, flag) = true;

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
