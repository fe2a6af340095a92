#pragma once
// The rating prompt scheduler. One per process: it survives scene loads, and a second one
// destroys itself. At start-up it tests the day-based and launch-count triggers (once per run);
// reported game events are counted against the watched events' limits. Every counter, timestamp
// and flag lives in the preference store, so the schedule carries across runs.

#include "ConditionType.h"
#include "RateEvent.h"
#include "RatingDialogueType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessStatic.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class RatingSystem : public engine::Behaviour {
    SD_COMPONENT(RatingSystem, engine::Behaviour)

public:
    SD_PROPERTY(std::int32_t, OnLaunchDayLimit) = 4;        // hours (not days) before a first day-based prompt
    SD_PROPERTY(std::int32_t, OnLaunchDayReminder) = 6;     // hours after the remind-later button
    SD_PROPERTY(std::int32_t, OnLaunchLaunchLimit) = 6;     // launches before a first launch-count prompt
    SD_PROPERTY(std::int32_t, OnLaunchLaunchReminder) = 12; // launches after the remind-later button
    SD_PROPERTY(ConditionType, LaunchConditionType) = ConditionType::OR;
    std::vector<RateEvent> RatingEvents;
    SD_PROPERTY(float, HoursSinceLastLaunch) = 0.0f;
    SD_PROPERTY(float, HoursSinceDayBasedRatingStarted) = 0.0f;
    SD_PROPERTY(std::int32_t, LaunchCount) = 0;
    inline static engine::ProcessStatic<engine::Ref<RatingSystem>> Instance;
    SD_PROPERTY(engine::PrefabRef, RatingDialogueTemplate);
    SD_PROPERTY(engine::Ref<engine::GameObject>, RatingDialogueInstance);

    void awake() override;
    void start() override;

    void EventDidOccur(const std::string& eventName);
    void ShowRatingUnconditionaly();
    RatingDialogueType TestLaunchConditions();

    static void ResetDayBasedRatingTimeStart();
    static void ResetLaunchCount();
    static void StartDayBasedRatingRemindMeLatter();
    static void StopDayBasedRatingRemindMeLatter();
    static void StopDayBasedRatingRemindMeLatterAndReset();
    static void StartLaunchCountRemindMeLatter();
    static void StopLaunchCountRemindMeLatter();
    static void StopLaunchCountRemindMeLatterAndReset();
    static void ResetEventWithEventName(const std::string& eventName);

    static void bindMethods(engine::MethodTable& t);
    SD_PROPERTY_TABLE_IN_SOURCE;

private:
    bool isTheInstance() const { return Instance.get().get() == this; }
    void typeShownDialogue(RatingDialogueType type);
};

} // namespace game
