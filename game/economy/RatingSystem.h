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
    std::int32_t OnLaunchDayLimit = 4;        // hours (not days) before a first day-based prompt
    std::int32_t OnLaunchDayReminder = 6;     // hours after the remind-later button
    std::int32_t OnLaunchLaunchLimit = 6;     // launches before a first launch-count prompt
    std::int32_t OnLaunchLaunchReminder = 12; // launches after the remind-later button
    ConditionType LaunchConditionType = ConditionType::OR;
    std::vector<RateEvent> RatingEvents;
    float HoursSinceLastLaunch = 0.0f;
    float HoursSinceDayBasedRatingStarted = 0.0f;
    std::int32_t LaunchCount = 0;
    inline static engine::ProcessStatic<engine::Ref<RatingSystem>> Instance;
    engine::PrefabRef RatingDialogueTemplate;
    engine::Ref<engine::GameObject> RatingDialogueInstance;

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
    static void bindProperties(engine::PropertyTable& t);

private:
    bool isTheInstance() const { return Instance.get().get() == this; }
    void typeShownDialogue(RatingDialogueType type);
};

} // namespace game
