#pragma once
// Easing curves: how a tween moves from its start (0) to its end (1) over its time.

#include <optional>
#include <string_view>

namespace engine::tween {

/// The values are fixed: scenes and settings name curves by number ("easeType" 5 is in-out cubic).
enum class EaseType : int {
    InQuad = 0,
    OutQuad = 1,
    InOutQuad = 2,
    InCubic = 3,
    OutCubic = 4,
    InOutCubic = 5,
    InQuart = 6,
    OutQuart = 7,
    InOutQuart = 8,
    InQuint = 9,
    OutQuint = 10,
    InOutQuint = 11,
    InSine = 12,
    OutSine = 13,
    InOutSine = 14,
    InExpo = 15,
    OutExpo = 16,
    InOutExpo = 17,
    InCirc = 18,
    OutCirc = 19,
    InOutCirc = 20,
    Linear = 21,
};
inline constexpr int kEaseTypeCount = 22;

/// The eased fraction for a time fraction `t` in [0, 1]; 0 at 0 and 1 at 1.
float ease(EaseType type, float t);
/// "easeInOutCubic", "linear", ... (case-insensitive); nothing when unknown.
std::optional<EaseType> easeTypeFromName(std::string_view name);

} // namespace engine::tween
