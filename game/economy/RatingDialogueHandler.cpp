#include "RatingDialogueHandler.h"

#include "RatingSystem.h"
#include "engine/core/Engine.h"
#include "game/ads/AdInitializer.h"
#include "game/state/PrefKeys.h"
#include "game/state/TimeHolds.h"

namespace game {

using engine::Debug;

void RatingDialogueHandler::bindMethods(engine::MethodTable& t) {
    t.bind("RateButtonPressed", &RatingDialogueHandler::RateButtonPressed);
    t.bind("NotNowButtonPressed", &RatingDialogueHandler::NotNowButtonPressed);
    t.bind("RemindMeLatterButtonPressed", &RatingDialogueHandler::RemindMeLatterButtonPressed);
    t.bind("DoneRating", &RatingDialogueHandler::DoneRating);
}

SD_PROPERTY_TABLE(RatingDialogueHandler)

void RatingDialogueHandler::onEnable() {
    if (m_wasEnabled) return;
    m_wasEnabled = true;
    // The game runs on at a tenth of its speed behind the dialogue.
    engine::time().holdTimeScale(state::timeholds::kRatingDialogue, 0.1f);
}

void RatingDialogueHandler::onDestroy() {
    Debug::log("Script was destroyed");
    engine::time().releaseTimeScale(state::timeholds::kRatingDialogue);
}

void RatingDialogueHandler::DoneRating() {
    engine::time().releaseTimeScale(state::timeholds::kRatingDialogue);
    engine::destroy(&gameObject());
}

void RatingDialogueHandler::RateButtonPressed() {
    AdInitializer::RateUsButtonPress();
    DoneRating();
    // Type can still be read after DoneRating, because destruction waits for the end of the frame.
    if (Type == RatingDialogueType::DayBased) RatingSystem::StopDayBasedRatingRemindMeLatter();
    if (Type == RatingDialogueType::LaunchCountBased) RatingSystem::StopLaunchCountRemindMeLatter();
    // RatingSystem::EventDidOccur checks this flag before it opens a dialogue.
    state::keys::RatingSystemDisabled.set(1);
}

void RatingDialogueHandler::NotNowButtonPressed() {
    DoneRating();
    if (Type == RatingDialogueType::DayBased) RatingSystem::StopDayBasedRatingRemindMeLatter();
    if (Type == RatingDialogueType::LaunchCountBased) RatingSystem::StopLaunchCountRemindMeLatter();
}

void RatingDialogueHandler::RemindMeLatterButtonPressed() {
    if (Type == RatingDialogueType::LaunchCountBased) RatingSystem::StartLaunchCountRemindMeLatter();
    if (Type == RatingDialogueType::DayBased) RatingSystem::StartDayBasedRatingRemindMeLatter();
    if (Type == RatingDialogueType::EventBaseds) {
        RatingSystem::StartLaunchCountRemindMeLatter();
        RatingSystem::StartDayBasedRatingRemindMeLatter();
    }
    engine::time().releaseTimeScale(state::timeholds::kRatingDialogue);
    engine::destroy(&gameObject());
}

} // namespace game
