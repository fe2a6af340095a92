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
    std::vector<engine::Ref<engine::GameObject>> ToCheck;
    std::vector<engine::Ref<engine::GameObject>> ToEnable;
    bool SelfDestructAfter = false;

    void lateUpdate() override;

    static void bindProperties(engine::PropertyTable& t);
};

} // namespace game
