/*
 * Turns a time fraction into an eased fraction, and curve names into curve values. Only the "in"
 * half of each family is written as a formula; the other two forms mirror it. The arithmetic on
 * the enum and the order of the name table both rely on the numbering in Ease.h.
 */
#include "Ease.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace engine::tween {

namespace {

// The "in" form of each family; "out" and "in-out" are built from it.
float easeIn(int family, float t) {
    switch (family) {
    case 0:
        return t * t;
    case 1:
        return t * t * t;
    case 2:
        return t * t * t * t;
    case 3:
        return t * t * t * t * t;
    case 4:
        return 1.0f - std::cos(t * glm::half_pi<float>());
    case 5:
        // 2^(10 * (0 - 1)) is about 0.001 rather than 0, so the start is set by hand.
        return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case 6:
        return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    default:
        return t;
    }
}

} // namespace

float ease(EaseType type, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const int value = static_cast<int>(type);
    if (type == EaseType::Linear || value < 0 || value >= kEaseTypeCount) return t;
    // Three forms per family, in the order in, out, in-out: 5 gives family 1 (cubic), form 2
    // (in-out).
    const int family = value / 3, form = value % 3;
    // Exact ends, whatever rounding the curve does near them.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (form) {
    case 0:
        return easeIn(family, t);
    case 1:
        return 1.0f - easeIn(family, 1.0f - t);
    default:
        // Two half-size curves meeting at 0.5. Cubic at t = 0.75: easeIn(1, 0.5) = 0.125, so 1 -
        // 0.0625 = 0.9375.
        return t < 0.5f ? 0.5f * easeIn(family, 2.0f * t) : 1.0f - 0.5f * easeIn(family, 2.0f - 2.0f * t);
    }
}

std::optional<EaseType> easeTypeFromName(std::string_view name) {
    // Indexed by enum value, so the order must match EaseType.
    static const char* const names[kEaseTypeCount] = {
        "easeinquad",  "easeoutquad",  "easeinoutquad",  "easeincubic", "easeoutcubic", "easeinoutcubic",
        "easeinquart", "easeoutquart", "easeinoutquart", "easeinquint", "easeoutquint", "easeinoutquint",
        "easeinsine",  "easeoutsine",  "easeinoutsine",  "easeinexpo",  "easeoutexpo",  "easeinoutexpo",
        "easeincirc",  "easeoutcirc",  "easeinoutcirc",  "linear"};
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (int i = 0; i < kEaseTypeCount; ++i)
        if (lower == names[i]) return static_cast<EaseType>(i);
    return std::nullopt;
}

} // namespace engine::tween
