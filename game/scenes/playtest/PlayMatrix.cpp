#include "game/scenes/playtest/PlayMatrix.h"

#include "game/gameplay/DamageManager.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/gameplay/VehicleDesigns.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "game/state/VehicleOwnership.h"

#include "engine/ui/Button.h"

#include <fmt/format.h>

#include <map>

namespace game::playtest {

namespace keys = game::state::keys;

std::string_view driveKindName(DriveKind kind) {
    switch (kind) {
    case DriveKind::Good: return "good";
    case DriveKind::Throttle: return "throttle";
    case DriveKind::Nitro: return "nitro";
    case DriveKind::Late: return "late";
    case DriveKind::Coast: return "coast";
    case DriveKind::Brake: return "brake";
    }
    return "?";
}

std::optional<DriveKind> driveKindOfName(std::string_view name) {
    for (DriveKind kind : kDriveKinds)
        if (driveKindName(kind) == name) return kind;
    return std::nullopt;
}

const Drive& goodDrive(int level, int ramp) {
    if (level < 7) return kGood;
    // Level 9 wants the early nitro on the straight ramp and the step; level 10 on the kicker.
    if (level == 8) return ramp == 1 ? kNitroLate : kNitroEarly;
    if (level == 9) return ramp == 1 ? kNitroEarly : kNitroLate;
    return kNitroLate;
}

Drive driveFor(DriveKind kind, int level, int ramp) {
    Drive d = goodDrive(level, ramp);
    switch (kind) {
    case DriveKind::Good: break;
    case DriveKind::Throttle: d = kThrottleOnly; break;
    case DriveKind::Nitro: d = kNitroLate; break;
    case DriveKind::Late:
        d.name = "Hesitant" + d.name;
        d.waitAtStart = kHesitation;
        break;
    case DriveKind::Coast:
        d.name += "ThenCoast";
        d.afterLanding = AfterLanding::Coast;
        break;
    case DriveKind::Brake:
        d.name += "ThenBrake";
        d.afterLanding = AfterLanding::Brake;
        break;
    }
    return d;
}

CellResult playCell(engine::Engine& engine, const Cell& cell, const Drive& d,
                    const std::function<void()>& afterEachFrame) {
    keys::TotalLevels.set(game::ORVAGameplaySettings::getTotalNoOfLevels());
    keys::UnlockedLevelsCount.set(kLevelCount);
    keys::firstTime.set(2); // the air-controls help was dismissed long ago
    keys::SelectedLevel.set(cell.level);
    keys::SelectedRamp.set(cell.ramp);
    keys::SelectedVehicle.set(cell.car);
    if (!state::isVehicleOwned(cell.car)) keys::VehicleButtonUnlocked(state::kVehicleUnlockPrefix, cell.car).set(1);
    const int coinsBefore = keys::TotalCoins.get();
    engine.scenes().loadScene("GamePlay");
    engine.runFrames(2, 1.0 / 60.0);
    // LET'S GO, as a player starts: the clock stands behind the briefing, and a hesitant start
    // loses its time after it.
    if (engine::GameObject* letsGo = engine::GameObject::find("ObjectiveOk"))
        letsGo->getComponent<engine::Button>()->onClick.invoke();
    CellResult result;
    result.drive = drive(engine, d, 90.0, afterEachFrame);
    result.drive.damage = game::DamageManager::damageScore.get();
    // Past the outcome: the award is paid on the screen that follows.
    engine.runFrames(120, 1.0 / 60.0);
    result.award = keys::TotalCoins.get() - coinsBefore;
    return result;
}

std::string formatMatrix(const std::vector<std::pair<Cell, CellResult>>& cells) {
    std::string out = "| level | ramp | car | drive | outcome | tier | award | damage % | time left s |\n"
                      "|---:|---:|---:|---|---|---:|---:|---:|---:|\n";
    struct Summary {
        int cells = 0, completes = 0, goodRampsCompleted = 0, throttleCompletes = 0;
        int tiers[4] = {0, 0, 0, 0};
    };
    std::map<int, Summary> levels;
    std::map<std::pair<int, int>, bool> goodCompletes; // (level, ramp) finished by a good drive on any car
    for (const auto& [cell, r] : cells) {
        const bool isComplete = r.drive.outcome == RunOutcome::Complete;
        out += fmt::format("| {} | {} | {} | {} | {} | {} | {} | {:.0f} | {:.1f} |\n", cell.level + 1, cell.ramp,
                           cell.car, driveKindName(cell.kind), runOutcomeName(r.drive.outcome), r.drive.tier, r.award,
                           r.drive.damage, r.drive.secondsLeft);
        Summary& s = levels[cell.level];
        ++s.cells;
        if (isComplete) ++s.completes;
        if (isComplete) ++s.tiers[std::clamp(r.drive.tier, 0, 3)];
        if (isComplete && cell.kind == DriveKind::Throttle) ++s.throttleCompletes;
        if (isComplete && cell.kind == DriveKind::Good) goodCompletes[{cell.level, cell.ramp}] = true;
    }
    for (const auto& [key, done] : goodCompletes)
        if (done) ++levels[key.first].goodRampsCompleted;
    out += "\n| level | cells | completed | ramps a good drive finishes | throttle completions | "
           "completions by tier 3/2/1/0 |\n|---:|---:|---:|---:|---:|---|\n";
    for (const auto& [level, s] : levels)
        out += fmt::format("| {} | {} | {} | {} | {} | {}/{}/{}/{} |\n", level + 1, s.cells, s.completes,
                           s.goodRampsCompleted, s.throttleCompletes, s.tiers[3], s.tiers[2], s.tiers[1], s.tiers[0]);
    return out;
}

} // namespace game::playtest
