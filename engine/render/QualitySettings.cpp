/*
 * Looks up the fixed settings of a quality level in a table whose columns follow the member order
 * of QualitySettings.
 */
#include "QualitySettings.h"

#include <algorithm>
#include <array>

namespace engine {

QualitySettings QualitySettings::forLevel(int level) {
    static constexpr std::array<QualitySettings, 6> levels{{
        {0.5f, 0, 0, 0.0f, 200.0f, false},      // Very Low
        {0.75f, 0, 0, 0.0f, 300.0f, false},     // Low
        {1.0f, 0, 1024, 50.0f, 500.0f, false},  // Medium
        {1.0f, 2, 2048, 70.0f, 800.0f, false},  // High
        {1.0f, 4, 2048, 90.0f, 1200.0f, true},  // Very High
        {1.0f, 4, 4096, 120.0f, 2000.0f, true}, // Ultra
    }};
    // Out-of-range levels take the nearest end: -1 gives Very Low, 9 gives Ultra.
    return levels[static_cast<std::size_t>(std::clamp(level, 0, 5))];
}

} // namespace engine
