#pragma once
// Watched game events reach the rating scheduler through this one receiver, so that code below
// the scheduler (a purchase, an ad moment) can report without knowing it. The scheduler sets the
// receiver when it becomes the single instance; with none set a report goes nowhere.

#include "engine/core/ProcessStatic.h"

#include <functional>
#include <string>

namespace game::state {

inline engine::ProcessStatic<std::function<void(const std::string&)>> ratingEventReceiver;

inline void reportRatingEvent(const std::string& eventName) {
    if (const auto& receiver = ratingEventReceiver.get()) receiver(eventName);
}

} // namespace game::state
