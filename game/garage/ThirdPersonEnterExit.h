#pragma once
// On the walking character: keeps the scene's gameplay controller at hand. Its trigger reactions
// only look at whether the other object is the walking character and change nothing.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class GameController;

class ThirdPersonEnterExit : public engine::Behaviour {
    SD_COMPONENT(ThirdPersonEnterExit, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<GameController>, gpController);

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

} // namespace game
