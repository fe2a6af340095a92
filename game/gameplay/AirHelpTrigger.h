#pragma once
// Marks where the car leaves the ramp; the commentary zones beside it do the talking, this one
// reacts to nothing.

#include "engine/core/Component.h"

namespace game {

class AirHelpTrigger : public engine::Behaviour {
    SD_COMPONENT(AirHelpTrigger, engine::Behaviour)
};

} // namespace game
