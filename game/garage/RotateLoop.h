#pragma once
// RotateLoop: a steady spin of `Speed` degrees per second about the object's own x axis, the
// world's vertical axis and the world's z axis, each switched on by its flag.

#include "engine/core/Component.h"

namespace game {

class RotateLoop : public engine::Behaviour {
    SD_COMPONENT(RotateLoop, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(float, Speed) = 1.0f;
    SD_PROPERTY(bool, RotateX) = false;
    SD_PROPERTY(bool, RotateY) = false;
    SD_PROPERTY(bool, RotateZ) = false;

    void update() override;
};

} // namespace game
