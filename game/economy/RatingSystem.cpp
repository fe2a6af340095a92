#include "RatingSystem.h"

#include "RatingDialogueHandler.h"
#include "engine/core/Engine.h"
#include "game/state/DateTimeText.h"
#include "game/state/PrefKeys.h"
#include "game/state/RatingEventReport.h"

#include <limits>

namespace game {

using engine::Debug;
using state::DateTimeText;
namespace keys = state::keys;

namespace {

// One more, without running past the largest count a key can hold.
std::int32_t oneMore(std::int32_t value) {
    // Signed overflow is undefined in C++, so 2147483647 is returned unchanged.
    return value == std::numeric_limits<std::int32_t>::max() ? value : value + 1;
}

} // namespace

void RatingSystem::bindMethods(engine::MethodTable& t) {
    t.bind("EventDidOccur", &RatingSystem::EventDidOccur);
    t.bind("ShowRatingUnconditionaly", &RatingSystem::ShowRatingUnconditionaly);
}

SD_PROPERTY_TABLE(RatingSystem)

void RatingSystem::awake() {
    if (Instance.get() && !isTheInstance()) {
        Debug::log("Destroying", gameObject().name());
        // Destroyed at the end of this frame; until then it stays out of the schedule.
        engine::destroy(&gameObject());
    } else {
        Debug::log("Rating System Instance Created");
        // Detached first, so that keeping the object across scene loads does not depend on a
        // parent.
        gameObject().setParent(nullptr);
        Instance = engine::Ref<RatingSystem>(this);
        // Purchases and other code below the scheduler report their events through this.
        state::ratingEventReceiver = [](const std::string& eventName) {
            // Instance is looked up at each report instead of capturing this, so an event that
            // finds no scheduler is dropped.
            if (RatingSystem* rating = Instance.get().get()) rating->EventDidOccur(eventName);
        };
        engine::Engine::current().dontDestroyOnLoad(gameObject());
        Debug::log(gameObject().name());
    }
    // Instance is set on both paths: either just now or by the scheduler that came first.
    Debug::log("Rating System Instance Is ", Instance.get()->gameObject().name());
}

void RatingSystem::start() {
    // A duplicate waiting for its destruction must not count the same launch again.
    if (!isTheInstance()) return;
    // One reading of the clock serves both hour spans and the saved launch time, so they agree
    // with each other.
    const std::time_t now = DateTimeText::now();
    const std::string lastLaunch = keys::LastLaunchTime.get();
    const std::string dayStart = keys::DayBasedRatingTimeStart.get();
    Debug::log("Last Saved Time", lastLaunch);
    if (lastLaunch.empty()) {
        Debug::log("Game Is Launching For The First Time");
        // On a first launch both hour fields stay 0, so the day trigger cannot pass with a limit
        // above zero.
        keys::DayBasedRatingTimeStart.set(DateTimeText::format(now));
    } else {
        // A text that does not parse counts as the earliest date: the hours become enormous.
        HoursSinceLastLaunch =
            static_cast<float>(DateTimeText::hoursBetween(DateTimeText::parseOrEarliest(lastLaunch), now));
        // A start time five hours ago gives 5, which meets the default first limit of 4 but not
        // the default reminder of 6.
        HoursSinceDayBasedRatingStarted =
            static_cast<float>(DateTimeText::hoursBetween(DateTimeText::parseOrEarliest(dayStart), now));
    }
    Debug::log("Hours Since Last Launch", HoursSinceLastLaunch);
    Debug::log("Hours Since HoursSinceDayBasedRatingStarted", HoursSinceDayBasedRatingStarted);

    // Counted before the test, so the current run is included: a stored 5 becomes 6 and meets the
    // default launch limit.
    keys::LaunchedCount.set(oneMore(keys::LaunchedCount.get()));
    LaunchCount = keys::LaunchedCount.get();

    const RatingDialogueType type = TestLaunchConditions();
    if (type != RatingDialogueType::None) {
        Debug::log("Launch Conditions passed");
        ShowRatingUnconditionaly();
        // The new dialogue's handler starts with type None, and its buttons would leave the
        // reminder flags alone without this.
        typeShownDialogue(type);
    }
    // Saved last, after the previous value has been used for the hours above.
    keys::LastLaunchTime.set(DateTimeText::format(now));
}

// This test also changes the stored schedule: a trigger that leads to a dialogue starts again from
// zero. A reminder flag of 0 selects the first limit and 1 the reminder limit; with another value
// that trigger does not pass.
RatingDialogueType RatingSystem::TestLaunchConditions() {
    const std::int32_t dayRemind = keys::DayBasedRatingRemindMeLatterStarted.get();
    const bool dayOK =
        (dayRemind == 0 && HoursSinceDayBasedRatingStarted >= static_cast<float>(OnLaunchDayLimit)) ||
        (dayRemind == 1 && HoursSinceDayBasedRatingStarted >= static_cast<float>(OnLaunchDayReminder));
    const std::int32_t launchRemind = keys::LaunchCountRemindMeLatterStarted.get();
    const bool launchOK = (launchRemind == 0 && LaunchCount >= OnLaunchLaunchLimit) ||
                          (launchRemind == 1 && LaunchCount >= OnLaunchLaunchReminder);
    // With the defaults, 5 hours and 3 launches pass under OR through the day trigger, but fail
    // under AND.
    const bool pass = (LaunchConditionType == ConditionType::AND && dayOK && launchOK) ||
                      (LaunchConditionType == ConditionType::OR && (dayOK || launchOK));

    RatingDialogueType result = RatingDialogueType::None;
    if (pass) {
        if (dayOK) {
            ResetDayBasedRatingTimeStart();
            result = RatingDialogueType::DayBased;
        }
        // When both triggers pass, both are reset and the launch count gives the type because it
        // is assigned last. Under OR, a trigger that did not pass keeps its progress.
        if (launchOK) {
            ResetLaunchCount();
            result = RatingDialogueType::LaunchCountBased;
        }
    }
    Debug::log("");
    Debug::log("Testing Launch Conditions", nameOf(result));
    return result;
}

// Names that are not watched are ignored. Entries with the same name share one stored counter.
void RatingSystem::EventDidOccur(const std::string& eventName) {
    for (const RateEvent& watched : RatingEvents) {
        if (watched.RateEventName != eventName) continue;
        const auto counter = keys::RatingEventCount(eventName);
        const std::int32_t count = oneMore(counter.get());
        counter.set(count);
        Debug::log("Events Occured ", count, " Total Events To Occor ", watched.RateEventLimit,
                   " Event Name is ", eventName);
        if (count >= watched.RateEventLimit) {
            // With a limit of 3, the first two reports store 1 and 2, and the third resets the
            // counter and asks for the dialogue. The reset also happens when the disabled flag
            // holds the dialogue back.
            counter.set(0);
            Debug::log("Showing Event Based Rating Dialogue");
            if (keys::RatingSystemDisabled.get() != 1) {
                Debug::log("Showing Event Based Rating");
                ShowRatingUnconditionaly();
            }
            typeShownDialogue(RatingDialogueType::EventBaseds);
            return;
        }
    }
}

void RatingSystem::ShowRatingUnconditionaly() {
    Debug::log("Showing Rating ");
    if (!RatingDialogueTemplate) {
        Debug::logWarning("The rating dialogue template is not set; no dialogue");
        return;
    }
    // Kept so that typeShownDialogue can reach the handler of the dialogue just created.
    RatingDialogueInstance = engine::Ref<engine::GameObject>(&engine::instantiate(RatingDialogueTemplate));
}

void RatingSystem::typeShownDialogue(RatingDialogueType type) {
    // Does nothing when there is no dialogue or it carries no handler, as when the template is not
    // set.
    if (engine::GameObject* dialogue = RatingDialogueInstance.get())
        if (auto* handler = dialogue->getComponent<RatingDialogueHandler>()) handler->Type = type;
}

void RatingSystem::ResetDayBasedRatingTimeStart() {
    keys::DayBasedRatingTimeStart.set(DateTimeText::format(DateTimeText::now()));
}

// The LaunchCount field keeps the number read at start-up; only the stored count changes.
void RatingSystem::ResetLaunchCount() {
    keys::LaunchedCount.set(0);
}

// Restarting the clock along with the flag makes the wait run from this moment:
// OnLaunchDayReminder hours, not OnLaunchDayLimit.
void RatingSystem::StartDayBasedRatingRemindMeLatter() {
    ResetDayBasedRatingTimeStart();
    keys::DayBasedRatingRemindMeLatterStarted.set(1);
}

// The clock is left running, so hours already passed count towards the first limit.
void RatingSystem::StopDayBasedRatingRemindMeLatter() {
    keys::DayBasedRatingRemindMeLatterStarted.set(0);
}

void RatingSystem::StopDayBasedRatingRemindMeLatterAndReset() {
    ResetDayBasedRatingTimeStart();
    keys::DayBasedRatingRemindMeLatterStarted.set(0);
}

// The count returns to 0, so with the default reminder the twelfth launch from now is the first to
// pass.
void RatingSystem::StartLaunchCountRemindMeLatter() {
    ResetLaunchCount();
    keys::LaunchCountRemindMeLatterStarted.set(1);
}

// Leaves the count as it is; the next start-up compares it with OnLaunchLaunchLimit again.
void RatingSystem::StopLaunchCountRemindMeLatter() {
    keys::LaunchCountRemindMeLatterStarted.set(0);
}

void RatingSystem::StopLaunchCountRemindMeLatterAndReset() {
    ResetLaunchCount();
    keys::LaunchCountRemindMeLatterStarted.set(0);
}

void RatingSystem::ResetEventWithEventName(const std::string& eventName) {
    keys::RatingEventCount(eventName).set(0);
}

} // namespace game
