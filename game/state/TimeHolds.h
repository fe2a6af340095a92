#pragma once
// Who holds the time scale. Every screen or state that slows or stops the game holds its scale
// under one of these names (engine::Time::holdTimeScale) and releases that name when it goes;
// the lowest hold is in force, so closing one screen never undoes another still open.

#include <string_view>

namespace game::state::timeholds {

/// The pause screen and what it opens in its place (settings, world, ramp and car choice).
inline constexpr std::string_view kPauseScreen = "PauseScreen";
/// The complete, try-again and failed screens: the run is over, the world runs on slowly.
inline constexpr std::string_view kResultScreen = "ResultScreen";
/// The first-time air-controls help.
inline constexpr std::string_view kAirControlsHelp = "AirControlsHelp";
/// The quit and leave-level dialogues.
inline constexpr std::string_view kExitDialogue = "ExitDialogue";
/// The rating dialogue.
inline constexpr std::string_view kRatingDialogue = "RatingDialogue";
/// Photo mode's P pause.
inline constexpr std::string_view kPhotoPause = "PhotoPause";
/// Photo mode's picture sequence, frozen between two pictures.
inline constexpr std::string_view kPhotoSequence = "PhotoSequence";

} // namespace game::state::timeholds
