#pragma once
// CoinFlight: a coin picked up on the track flies from where it was to the coin counter in the
// corner, shrinking as it goes. The pickup is noted when it happens; where each flying coin is
// drawn follows from the game clock and is worked out only for a frame that is drawn, so a
// picture is the same whether or not the frames before it were drawn. The flying coins take no
// taps.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class RectTransform;
} // namespace engine

namespace game {

class CoinFlight : public engine::Behaviour {
    SD_COMPONENT(CoinFlight, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    /// The counter's coin, where the flights end; the flying coins are drawn as copies of it.
    SD_PROPERTY(engine::Ref<engine::RectTransform>, icon);
    SD_PROPERTY(float, flightSeconds) = 0.6f;
    /// At most this many coins in the air at once (a newer one takes the oldest one's place).
    SD_PROPERTY(int, mostInFlight) = 6;

    void awake() override;
    void lateUpdate() override;

    /// A coin was picked up at `world`.
    void launch(const glm::vec3& world);
    /// Coins on their way now.
    int inFlight() const;

private:
    struct Flight {
        double time = 0.0;
        glm::vec3 from{0.0f};
    };
    std::vector<Flight> m_flights;
    std::vector<engine::Ref<engine::GameObject>> m_coins;
};

} // namespace game
