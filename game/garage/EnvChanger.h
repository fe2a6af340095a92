#pragma once
// Turns on one of three groups of scenery objects at random each time the scene loads.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class EnvChanger : public engine::Behaviour {
    SD_COMPONENT(EnvChanger, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<engine::GameObject>, Dollar1);
    SD_PROPERTY(engine::Ref<engine::GameObject>, Dollar2);
    SD_PROPERTY(engine::Ref<engine::GameObject>, Dollar3);

    void start() override;
};

} // namespace game
