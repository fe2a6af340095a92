#pragma once
// A solid surface that fails the level the moment the car touches it.

#include "engine/core/Component.h"

namespace game {

class GameFailOnCollission : public engine::Behaviour {
    SD_COMPONENT(GameFailOnCollission, engine::Behaviour)

public:
    void onCollisionEnter(const engine::Collision& collision) override;
};

} // namespace game
