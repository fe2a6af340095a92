#pragma once
// Turns on one of three groups of scenery objects at random each time the scene loads.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class EnvChanger : public engine::Behaviour {
    SD_COMPONENT(EnvChanger, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t) {
        t.property("Dollar1", &EnvChanger::Dollar1);
        t.property("Dollar2", &EnvChanger::Dollar2);
        t.property("Dollar3", &EnvChanger::Dollar3);
    }

    engine::Ref<engine::GameObject> Dollar1, Dollar2, Dollar3;

    void start() override;
};

} // namespace game
