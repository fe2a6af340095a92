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
    static void bindProperties(engine::PropertyTable& t);

    engine::Ref<engine::GameObject> WaterSplash;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
