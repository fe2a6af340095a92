#pragma once
// Each time it is enabled it shows the objects listed.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace game {

class EnableOnEnable : public engine::Behaviour {
    SD_COMPONENT(EnableOnEnable, engine::Behaviour)

public:
    SD_PROPERTY(std::vector<engine::Ref<engine::GameObject>>, ToEnable);

    void onEnable() override;

    SD_PROPERTY_TABLE_IN_SOURCE;
};

} // namespace game
