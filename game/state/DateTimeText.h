#pragma once
// Date-times saved as text ("LastLaunchTime", "DayBasedRatingTimeStart", "LastSavedTime"): the
// local date and time in the device locale's general form, short date followed by long time
// (en_US "12/23/2024 03:04:05 PM", de_DE "23.12.2024 15:04:05"), read back with the same locale.
// The device locale is the one the environment names (LC_ALL, LC_TIME, LANG); one that is not
// installed counts as "C".

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace game::state {

class DateTimeText {
public:
    /// 0001-01-01 00:00:00 UTC: what a text that does not parse stands for.
    static constexpr std::time_t kEarliest = -62135596800;

    static std::string format(std::time_t when);
    /// Nothing when the text is not a date-time of the device locale.
    static std::optional<std::time_t> parse(std::string_view text);
    static std::time_t parseOrEarliest(std::string_view text) { return parse(text).value_or(kEarliest); }
    static double hoursBetween(std::time_t from, std::time_t to) { return std::difftime(to, from) / 3600.0; }
    /// The device's local clock (the engine's wall clock, offset included, while one runs).
    static std::time_t now();
};

} // namespace game::state
