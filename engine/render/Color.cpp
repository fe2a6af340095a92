/*
 * Packs a float colour into 32 bits; non-finite components become 0 before clamping, and 0.5
 * rounds to 128.
 */
#include "Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::uint32_t packColor(const Color& c) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(
            std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

} // namespace engine
