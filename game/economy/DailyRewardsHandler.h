#pragma once
// The daily-reward check of a menu scene. Once per process it decides whether a reward is due
// (more than the period has passed since the last claim, or never claimed) and opens the reward
// dialogue when one is, or always when the settings ask for it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstdint>

namespace game {

class DailyRewardsHandler : public engine::Behaviour {
    SD_COMPONENT(DailyRewardsHandler, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::PrefabRef, DailyRewardDialogueTemplate, required);
    SD_PROPERTY(engine::Ref<engine::GameObject>, DailyRewardDialogueInstance);
    SD_PROPERTY(std::int32_t, NextDailyRewardToShowIndex) = -1;
    SD_PROPERTY(float, HoursToCheckBeforeNextReward) = 24.0f;

    void start() override;
    void ShowDailyRewardScreen();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
