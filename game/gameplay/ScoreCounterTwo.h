#pragma once
// The result screen's three rolling numbers: distance, damage and coin award, each counted up
// from zero one unit per step of every running count.

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class Text;
}

namespace game {

class ScoreCounterTwo : public engine::Behaviour {
    SD_COMPONENT(ScoreCounterTwo, engine::Behaviour)

public:
    SD_PROPERTY(std::int32_t, score) = 0;
    SD_PROPERTY(std::int32_t, displayScore) = 0;
    SD_PROPERTY(engine::Ref<engine::Text>, scoreUIDistance);
    SD_PROPERTY(std::int32_t, scoreDamage) = 0;
    SD_PROPERTY(std::int32_t, displayScoreDamage) = 0;
    SD_PROPERTY(engine::Ref<engine::Text>, scoreUIDamage);
    SD_PROPERTY(std::int32_t, scoreCoins) = 0;
    SD_PROPERTY(std::int32_t, displayScoreCoins) = 0;
    SD_PROPERTY(engine::Ref<engine::Text>, scoreUICoins);

    void StartCountingDistance();
    void StartCountingDamage();
    void StartCountingCoins();

    static void bindMethods(engine::MethodTable& t);
    SD_PROPERTY_TABLE_IN_SOURCE;

private:
    /// Runs until the scene goes; every running count moves all three numbers.
    engine::Routine countUp();
};

} // namespace game
