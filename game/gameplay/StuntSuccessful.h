#pragma once
// Marks a stunt as made the first time the car passes; it only tells the log.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class StuntSuccessful : public engine::Behaviour {
    SD_COMPONENT(StuntSuccessful, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    /// Not yet passed.
    SD_PROPERTY(bool, status) = true;

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
