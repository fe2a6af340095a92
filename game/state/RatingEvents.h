#pragma once
// The game moments that count for the rating prompt. The ad entry points see them and report
// them here; the rating scheduler, which sits above the ad layer, listens. Neither includes the
// other: they meet in this one event.

#include "engine/core/Component.h"
#include "engine/core/ProcessStatic.h"

#include <string>

namespace game::state {

/// Raised with the moment's name ("GameComplete", "GameFail", ...).
inline engine::ProcessStatic<engine::Event<const std::string&>> ratingEventOccurred;

} // namespace game::state
