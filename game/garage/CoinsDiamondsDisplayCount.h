#pragma once
// Labels that always show the wallet's coins and diamonds, whoever changed them.

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class CoinsDiamondsDisplayCount : public engine::Behaviour {
    SD_COMPONENT(CoinsDiamondsDisplayCount, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t) {
        t.property("CoinsCountDisplay", &CoinsDiamondsDisplayCount::CoinsCountDisplay);
        t.property("DiamondsCountDisplay", &CoinsDiamondsDisplayCount::DiamondsCountDisplay);
    }

    engine::Ref<engine::Text> CoinsCountDisplay;
    engine::Ref<engine::Text> DiamondsCountDisplay;

    void update() override;
};

} // namespace game
