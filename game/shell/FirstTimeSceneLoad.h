#pragma once
// Shows `OnLoad` on the first visit of its scene only; the visit is remembered under the scene's name.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class FirstTimeSceneLoad : public engine::Behaviour {
    SD_COMPONENT(FirstTimeSceneLoad, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<engine::GameObject>, OnLoad);

    void start() override;
};

} // namespace game
