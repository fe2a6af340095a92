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
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<engine::GameObject>, OnOn);
    SD_PROPERTY(engine::Ref<engine::GameObject>, OnOff);
    SD_PROPERTY(engine::Ref<engine::Toggle>, Tog);

    void start() override;
    void update() override;
};

} // namespace game
