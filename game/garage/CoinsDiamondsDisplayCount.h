#pragma once
// Labels that always show the wallet's coins and diamonds, whoever changed them.

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class CoinsDiamondsDisplayCount : public engine::Behaviour {
    SD_COMPONENT(CoinsDiamondsDisplayCount, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<engine::Text>, CoinsCountDisplay);
    SD_PROPERTY(engine::Ref<engine::Text>, DiamondsCountDisplay);

    void update() override;
};

} // namespace game
