#pragma once
// How the rating scheduler combines its day-based and launch-count tests.

#include <cstdint>

namespace game {

enum class ConditionType : std::int32_t {
    AND = 0,
    OR = 1,
};

} // namespace game
