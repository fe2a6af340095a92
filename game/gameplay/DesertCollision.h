#pragma once
// The desert floor below the jump: touching it fails the level at once.

#include "engine/core/Component.h"

namespace game {

class DesertCollision : public engine::Behaviour {
    SD_COMPONENT(DesertCollision, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(bool, flag) = true;

    void onCollisionEnter(const engine::Collision& collision) override;
};

} // namespace game
