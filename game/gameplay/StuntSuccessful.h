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
    static void bindProperties(engine::PropertyTable& t);

    /// Not yet passed.
    bool status = true;

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
