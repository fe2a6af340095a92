#pragma once
// The desert floor below the jump: touching it fails the level at once.

#include "engine/core/Component.h"

namespace game {

class DesertCollision : public engine::Behaviour {
    SD_COMPONENT(DesertCollision, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t);

    bool flag = true;

    void onCollisionEnter(const engine::Collision& collision) override;
};

} // namespace game
