#pragma once
// Shows the objects of `ToEnable` once every object of `ToCheck` is active itself (checked late
// in every frame); it may then remove its own object.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace game {

class EnableWhenAllEnable : public engine::Behaviour {
    SD_COMPONENT(EnableWhenAllEnable, engine::Behaviour)

public:
    SD_PROPERTY(std::vector<engine::Ref<engine::GameObject>>, ToCheck);
    SD_PROPERTY(std::vector<engine::Ref<engine::GameObject>>, ToEnable);
    SD_PROPERTY(bool, SelfDestructAfter) = false;

    void lateUpdate() override;

    SD_PROPERTY_TABLE_IN_SOURCE;
};

} // namespace game
