#include "DailyRewardDialogueHandler.h"

#include "engine/core/Engine.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/state/DateTimeText.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

using engine::Debug;
using state::DateTimeText;
namespace keys = state::keys;

namespace {

// A rectangle's width as laid out last frame, or as authored before the first layout.
float widthOf(const engine::RectTransform& rect) {
    const float laidOut = rect.rect().width;
    return laidOut > 0.0f ? laidOut : rect.sizeDelta.x;
}

} // namespace

SD_PROPERTY_TABLE(DailyRewardDialogueHandler)

void DailyRewardDialogueHandler::bindMethods(engine::MethodTable& t) {
    t.bind("RefreshClaim", &DailyRewardDialogueHandler::RefreshClaim);
    t.bind("UpdateTime", &DailyRewardDialogueHandler::UpdateTime);
    t.bind("ClaimDailyReward", &DailyRewardDialogueHandler::ClaimDailyReward);
    t.bind("CloseButtonPressed", &DailyRewardDialogueHandler::CloseButtonPressed);
}


void DailyRewardDialogueHandler::start() {
    HoursToCheckBeforeNextReward = ORVAGameplaySettings::getHoursToCheckBeforeNextReward();
    Products = &ORVAGameplaySettings::getProducts();
    for (std::size_t i = 0; i < Rewards.size(); ++i) {
        DailyReward& day = Rewards[i];
        const ProductInfo* info = nullptr;
        if (day.Reward == RewardType::Product) {
            if (day.ProductIdToGive >= 0 && static_cast<std::size_t>(day.ProductIdToGive) < Products->size()) {
                info = &(*Products)[static_cast<std::size_t>(day.ProductIdToGive)];
            } else {
                Debug::logWarning("Daily rewards: day ", i + 1, " gives catalogue product ", day.ProductIdToGive,
                                  ", which does not exist");
            }
        }
        // A day whose product is not in the catalogue still gets its cell, so the row keeps one
        // place per day.
        day.Init(info, static_cast<int>(i), RewardCellsParent.get(), RewardCellTemplate);
    }
    // Comes after the loop because it marks the days through the cells that Init stored.
    RefreshClaim();
}

void DailyRewardDialogueHandler::RefreshClaim() {
    const std::int32_t next = keys::NextDailyRewardToShowIndex.get();
    CurrentDailyRewardToShowIndex = keys::DailyRewardToShowNow.get();
    if (CurrentDailyRewardToShowIndex != -1) Debug::log("Show Daily Reward On Day", CurrentDailyRewardToShowIndex);
    setActiveIfSet(ClaimObjectGlow, false);
    int lastClaimed = -1;
    for (std::size_t i = 0; i < Rewards.size(); ++i) {
        DailyRewardUI* cell = Rewards[i].UI.get();
        if (!cell) continue;
        const int day = static_cast<int>(i);
        if (day < next) {
            setActiveIfSet(cell->Claimed, true);
            lastClaimed = day;
        }
        if (day == CurrentDailyRewardToShowIndex) cell->MarkAsClaim(ClaimObjectGlow.get());
    }
    Debug::log("All Rewards Before Day Are Claimed", next);
    if (CurrentDailyRewardToShowIndex == -1) {
        m_secondsElapsed = std::difftime(DateTimeText::now(), DateTimeText::parseOrEarliest(keys::LastSavedTime.get()));
        SecondsSinceLastLaunch = SecondsElapsed = static_cast<float>(m_secondsElapsed);
        setActiveIfSet(NoClaim, true);
        setActiveIfSet(Claim, false);
    } else {
        setActiveIfSet(NoClaim, false);
        setActiveIfSet(Claim, true);
    }
    scrollToFirstUnclaimed(lastClaimed);
}

void DailyRewardDialogueHandler::scrollToFirstUnclaimed(int lastClaimed) {
    engine::GameObject* row = RewardCellsParent.get();
    if (!row) return;
    auto* rowRect = row->getComponent<engine::RectTransform>();
    engine::GameObject* area = row->parent();
    auto* areaRect = area ? area->getComponent<engine::RectTransform>() : nullptr;
    if (!rowRect || !areaRect) return;
    const auto* layout = row->getComponent<engine::HorizontalLayoutGroup>();
    const float spacing = layout ? layout->spacing : 0.0f;
    float cellWidth = 0.0f;
    for (const DailyReward& day : Rewards) {
        if (!day.UI) continue;
        if (auto* cellRect = day.UI->gameObject().getComponent<engine::RectTransform>()) cellWidth = cellRect->sizeDelta.x;
        break;
    }
    const float step = spacing + cellWidth;
    const float visible = widthOf(*areaRect);
    const float centred = -0.5f * step - static_cast<float>(lastClaimed + 1) * step + 0.5f * visible;
    // The row never leaves the visible area part empty: a row wider than it stops at either
    // end, one that fits stands in its middle.
    int cells = 0;
    for (const DailyReward& day : Rewards) cells += day.UI ? 1 : 0;
    const float rowWidth = static_cast<float>(cells) * step - (cells > 0 ? spacing : 0.0f);
    rowRect->anchoredPosition.x = rowWidth <= visible ? 0.5f * (visible - rowWidth)
                                                      : std::clamp(centred, visible - rowWidth, 0.0f);
}

void DailyRewardDialogueHandler::lateUpdate() {
    // Only -1 counts down: a claimable day is 0 or more, and the -100 set after a claim keeps the
    // timer still.
    if (CurrentDailyRewardToShowIndex == -1) UpdateTime();
}

void DailyRewardDialogueHandler::UpdateTime() {
    m_secondsElapsed += engine::time().deltaTime();
    SecondsElapsed = static_cast<float>(m_secondsElapsed);
    // A period of 24 hours is 86400 seconds, so 86000 elapsed leaves 400, shown as 00:06:40.
    const double remaining = static_cast<double>(HoursToCheckBeforeNextReward) * 3600.0 - m_secondsElapsed;
    if (remaining <= 0.0) {
        // Saved before RefreshClaim, which reads it back, brings up the claim button and so ends
        // the countdown.
        keys::DailyRewardToShowNow.set(keys::NextDailyRewardToShowIndex.get());
        RefreshClaim();
        return;
    }
    if (TimeDisplay) TimeDisplay->text = countdownText(remaining);
}

std::string DailyRewardDialogueHandler::countdownText(double remainingSeconds) {
    // Cuts to whole seconds and holds negative values at zero. For example, 90061.5 becomes 90061,
    // which is 25 hours, 1 minute and 1 second; the hours wrap at 24, giving 01:01:01.
    const auto whole = static_cast<long long>(std::floor(std::max(0.0, remainingSeconds)));
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600 % 24, whole / 60 % 60, whole % 60);
    return text;
}

void DailyRewardDialogueHandler::ClaimDailyReward() {
    const std::int32_t day = CurrentDailyRewardToShowIndex;
    // Turns away -1 and -100 as well as a saved index past the end of the cycle.
    if (day < 0 || static_cast<std::size_t>(day) >= Rewards.size()) {
        Debug::logWarning("Daily rewards: nothing to claim (day ", day, " of ", Rewards.size(), ")");
        return;
    }
    // The claim and its reward are saved as one: a process killed here loses neither alone.
    engine::prefs().transaction([&] {
        keys::LastSavedTime.set(DateTimeText::format(DateTimeText::now()));
        // Moves the cycle on by one day and wraps at its end: in a cycle of 7, a saved index of 6
        // becomes 7 and then 0.
        std::int32_t next = keys::NextDailyRewardToShowIndex.get() + 1;
        if (next >= static_cast<std::int32_t>(Rewards.size())) next = 0;
        keys::NextDailyRewardToShowIndex.set(next);
        // Claimed: a dialogue opened again in this run offers nothing more.
        keys::DailyRewardToShowNow.set(-1);
        // Pays the day read at the top, since the saved index has already moved on.
        Rewards[static_cast<std::size_t>(day)].GiveReward();
    });
    // A second press before the dialogue is gone claims nothing more.
    CurrentDailyRewardToShowIndex = -100;
    CloseButtonPressed();
}

void DailyRewardDialogueHandler::CloseButtonPressed() {
    // The dialogue slows nothing down, so closing it leaves the time scale to the screens that
    // hold it.
    engine::destroy(&gameObject());
}

} // namespace game
