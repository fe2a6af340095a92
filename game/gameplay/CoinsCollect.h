#pragma once
// A coin pickup on the track: worth 10 coins, straight into the stored wallet, then gone.

#include "CoinFlight.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class AudioSource;
class Collider;
class Text;
} // namespace engine

namespace game {

class CoinsCollect : public engine::Behaviour {
    SD_COMPONENT(CoinsCollect, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t);

    std::int32_t totalCoins = 0;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::AudioSource> coinSound;
    /// Shows the coin flying to the counter (optional).
    engine::Ref<CoinFlight> flight;

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
