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
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(std::int32_t, totalCoins) = 0;
    SD_PROPERTY(engine::Ref<engine::Text>, coinsText);
    SD_PROPERTY(engine::Ref<engine::AudioSource>, coinSound);
    /// Shows the coin flying to the counter (optional).
    SD_PROPERTY(engine::Ref<CoinFlight>, flight);

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
