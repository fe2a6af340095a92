#pragma once
// Shows the objects listed `Delay` seconds after the scene starts.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace game {

class EnableAfterDelay : public engine::Behaviour {
    SD_COMPONENT(EnableAfterDelay, engine::Behaviour)

public:
    SD_PROPERTY(std::vector<engine::Ref<engine::GameObject>>, Objects);
    SD_PROPERTY(float, Delay) = 0.0f;

    void start() override { invoke("Enable", Delay); }
    void Enable();

    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindMethods(engine::MethodTable& t) { t.bind("Enable", &EnableAfterDelay::Enable); }
};

} // namespace game
