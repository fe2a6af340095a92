#include "LevelProgress.h"

#include "ORVAGameplaySettings.h"
#include "PrefKeys.h"

namespace game::state {

int unlockedLevelsCount() {
    const int unlocked = keys::UnlockedLevelsCount.get();
    return unlocked <= 0 ? 1 : unlocked;
}

int totalLevels() {
    const int total = keys::TotalLevels.get();
    return total <= 0 ? ORVAGameplaySettings::getTotalNoOfLevels() : total;
}

} // namespace game::state
