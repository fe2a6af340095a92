/*
 * Identifies the trigger behind a rating dialogue, so that RatingSystem can report it and the
 * dialogue's buttons can act on the matching schedule.
 */
#pragma once
// Which trigger opened the rating dialogue.

#include <cstdint>
#include <string_view>

namespace game {

enum class RatingDialogueType : std::int32_t {
    None = 0,
    DayBased = 1,
    LaunchCountBased = 2,
    EventBaseds = 3,
};

inline std::string_view nameOf(RatingDialogueType type) {
    switch (type) {
    case RatingDialogueType::None:
        return "None";
    case RatingDialogueType::DayBased:
        return "DayBased";
    case RatingDialogueType::LaunchCountBased:
        return "LaunchCountBased";
    case RatingDialogueType::EventBaseds:
        return "EventBaseds";
    }
    // Reached by a number outside the enumerators, such as 7 cast to the type.
    return "Unknown";
}

} // namespace game
