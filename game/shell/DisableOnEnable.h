#pragma once
// Each time it is enabled it hides the objects listed.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace game {

class DisableOnEnable : public engine::Behaviour {
    SD_COMPONENT(DisableOnEnable, engine::Behaviour)

public:
    SD_PROPERTY(std::vector<engine::Ref<engine::GameObject>>, ToDisable);

    void onEnable() override;

    SD_PROPERTY_TABLE_IN_SOURCE;
};

} // namespace game
