#include "DailyRewardsHandler.h"

#include "engine/core/Engine.h"
#include "game/ads/AdInitializer.h"
#include "game/state/DateTimeText.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"

namespace game {

using engine::Debug;
using state::DateTimeText;
namespace keys = state::keys;

SD_PROPERTY_TABLE(DailyRewardsHandler)

void DailyRewardsHandler::bindMethods(engine::MethodTable& t) {
    t.bind("ShowDailyRewardScreen", &DailyRewardsHandler::ShowDailyRewardScreen);
}


void DailyRewardsHandler::start() {
    if (!ORVAGameplaySettings::getDailyRewardsAllowed()) {
        engine::destroy(&gameObject());
        return;
    }
    // A later start in this process leaves the saved keys alone, so it cannot undo a claim or
    // offer a day again.
    if (AdInitializer::DailyRewardCheck.get()) return;
    HoursToCheckBeforeNextReward = ORVAGameplaySettings::getHoursToCheckBeforeNextReward();
    const std::time_t now = DateTimeText::now();
    // This setting only opens the dialogue. With nothing due, the saved day stays -1 and the
    // dialogue shows its countdown.
    bool show = ORVAGameplaySettings::getAlwaysShowDailyRewardOnStart();
    if (show) Debug::log("Show DailyReward Dialogue");

    bool due = false;
    const std::string lastClaim = keys::LastSavedTime.get();
    if (lastClaim.empty()) {
        Debug::log("Show DailyReward Dialogue 2");
        // No claim has been saved yet, so the cycle begins at its first day, due at once.
        keys::NextDailyRewardToShowIndex.set(0);
        show = true;
        due = true;
    } else {
        // A text that does not parse (the device language changed) counts as long past. A clock
        // set back before the claim gives negative hours: nothing is due yet.
        const auto hours =
            static_cast<float>(DateTimeText::hoursBetween(DateTimeText::parseOrEarliest(lastClaim), now));
        // The test is strict: with a period of 24, exactly 24 hours is not yet due, while 24.5 is.
        due = hours > HoursToCheckBeforeNextReward;
        if (due) {
            Debug::log("Show DailyReward Dialogue 3");
            show = true;
        }
    }
    // Clears a day left over from an earlier run, then sets the one due now. Both writes must come
    // before the dialogue is created, as it takes its mode from this key.
    keys::DailyRewardToShowNow.set(-1);
    if (due) keys::DailyRewardToShowNow.set(keys::NextDailyRewardToShowIndex.get());
    if (show) {
        Debug::log("Showing Daily Reward");
        ShowDailyRewardScreen();
    }
    AdInitializer::DailyRewardCheck = true;
    NextDailyRewardToShowIndex = keys::NextDailyRewardToShowIndex.get();
}

void DailyRewardsHandler::ShowDailyRewardScreen() {
    if (!DailyRewardDialogueTemplate) {
        Debug::logError("Daily rewards: no dialogue template to show");
        return;
    }
    DailyRewardDialogueInstance = engine::Ref<engine::GameObject>(&engine::instantiate(DailyRewardDialogueTemplate));
}

} // namespace game
