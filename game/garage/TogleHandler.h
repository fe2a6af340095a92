#pragma once
// Shows one of two objects (an on picture and an off picture) after the toggle on its object.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Toggle;
}

namespace game {

class TogleHandler : public engine::Behaviour {
    SD_COMPONENT(TogleHandler, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t);

    engine::Ref<engine::GameObject> OnOn;
    engine::Ref<engine::GameObject> OnOff;
    engine::Ref<engine::Toggle> Tog;

    void start() override;
    void update() override;
};

} // namespace game
