#pragma once
// An older counter: eases a number to a target over `duration` seconds without showing it.

#include "engine/core/Component.h"

#include <cstdint>

namespace game {

class ScoreCounter : public engine::Behaviour {
    SD_COMPONENT(ScoreCounter, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(float, duration) = 0.5f;
    SD_PROPERTY(std::int32_t, score) = 0;
    SD_PROPERTY(std::int32_t, target) = 0;

    void ButtonCountTo(int target);
    engine::Routine CountTo(int target);

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
