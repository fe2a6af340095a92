#pragma once
// The daily-reward dialogue: one cell per day of the cycle, the claimed days marked, today's cell
// under the glow with the claim button, or, when nothing can be claimed, a countdown to the next
// reward. The row scrolls so the first unclaimed day sits in the middle.

#include "DailyReward.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/state/ProductInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class DailyRewardDialogueHandler : public engine::Behaviour {
    SD_COMPONENT(DailyRewardDialogueHandler, engine::Behaviour)

public:
    std::vector<ProductInfo>* Products = nullptr; // the catalogue, from the settings
    std::vector<DailyReward> Rewards;             // the cycle of days
    std::int32_t CurrentDailyRewardToShowIndex = -100; // claimable now; -1 none
    float SecondsSinceLastLaunch = 0.0f; // from the last claim to the dialogue's opening
    float HoursToCheckBeforeNextReward = 24.0f;
    float SecondsElapsed = 0.0f; // since the last claim, running while the dialogue is open
    engine::Ref<engine::Text> TimeDisplay;
    engine::Ref<engine::GameObject> Claim;
    engine::Ref<engine::GameObject> NoClaim;
    engine::Ref<engine::GameObject> ClaimObjectGlow;
    engine::PrefabRef RewardCellTemplate; // carries a DailyRewardUI and a RectTransform
    engine::Ref<engine::GameObject> RewardCellsParent;

    void start() override;
    void lateUpdate() override;

    void RefreshClaim();
    void UpdateTime();
    void ClaimDailyReward();
    void CloseButtonPressed();

    /// "HH:MM:SS" of what is left, the hours part without whole days.
    static std::string countdownText(double remainingSeconds);

    static void bindProperties(engine::PropertyTable& t);
    static void bindMethods(engine::MethodTable& t);

private:
    void scrollToFirstUnclaimed(int lastClaimed);
    // The countdown adds frame times up in double: a float of a day's seconds cannot take a
    // sixtieth of a second without drifting.
    double m_secondsElapsed = 0.0;
};

} // namespace game
