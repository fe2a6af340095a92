#pragma once
// A plain loading scene: opens the handed-over scene straight away, without a loading screen.

#include "engine/core/Component.h"

namespace game {

class ORVAInGameLoading : public engine::Behaviour {
    SD_COMPONENT(ORVAInGameLoading, engine::Behaviour)

public:
    void start() override;
};

} // namespace game
