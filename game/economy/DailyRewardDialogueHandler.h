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
    SD_PROPERTY(std::vector<DailyReward>, Rewards);             // the cycle of days
    SD_PROPERTY(std::int32_t, CurrentDailyRewardToShowIndex) = -100; // claimable now; -1 none
    SD_PROPERTY(float, SecondsSinceLastLaunch) = 0.0f; // from the last claim to the dialogue's opening
    SD_PROPERTY(float, HoursToCheckBeforeNextReward) = 24.0f;
    SD_PROPERTY(float, SecondsElapsed) = 0.0f; // since the last claim, running while the dialogue is open
    SD_PROPERTY(engine::Ref<engine::Text>, TimeDisplay, required);
    SD_PROPERTY(engine::Ref<engine::GameObject>, Claim, required);
    SD_PROPERTY(engine::Ref<engine::GameObject>, NoClaim, required);
    SD_PROPERTY(engine::Ref<engine::GameObject>, ClaimObjectGlow, required);
    SD_PROPERTY(engine::PrefabRef, RewardCellTemplate, required); // carries a DailyRewardUI and a RectTransform
    SD_PROPERTY(engine::Ref<engine::GameObject>, RewardCellsParent, required);

    void start() override;
    void lateUpdate() override;

    void RefreshClaim();
    void UpdateTime();
    void ClaimDailyReward();
    void CloseButtonPressed();

    /// "HH:MM:SS" of what is left, the hours part without whole days.
    static std::string countdownText(double remainingSeconds);

    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindMethods(engine::MethodTable& t);

private:
    void scrollToFirstUnclaimed(int lastClaimed);
    // The countdown adds frame times up in double: a float of a day's seconds cannot take a
    // sixtieth of a second without drifting.
    double m_secondsElapsed = 0.0;
};

} // namespace game
