#pragma once
// Turns on one of three groups of scenery objects at random each time the scene loads.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class EnvChanger : public engine::Behaviour {
    SD_COMPONENT(EnvChanger, engine::Behaviour)

public:
    engine::Ref<engine::GameObject> Dollar1, Dollar2, Dollar3;

    void start() override;
};

} // namespace game
