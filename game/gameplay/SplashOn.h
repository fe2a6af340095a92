#pragma once
// Water: the splash shows when the car goes in, and stays; its sound, if it has one, plays then.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Collider;
}

namespace game {

class SplashOn : public engine::Behaviour {
    SD_COMPONENT(SplashOn, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<engine::GameObject>, WaterSplash);

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
