#include "game/scenes/playtest/PlayMatrix.h"

#include "game/gameplay/DamageManager.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/gameplay/DesignFiles.h"
#include "game/scenes/gameplay/VehicleDesigns.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "game/state/VehicleOwnership.h"

#include "engine/ui/Button.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <sstream>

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

const Drive& DriveTable::named(std::string_view name) const {
    for (const Drive& d : drives)
        if (d.name == name) return d;
    static const Drive kNone{};
    return kNone;
}

DriveTableRead readDriveTable(const std::string& fileName, const std::string& text) {
    state::DesignDocument document(fileName, text, "DriveTable");
    DriveTableRead out;
    DriveTable& table = out.records;
    if (document.isParsed()) {
        std::array<bool, kLevelCount> hasLevel{};
        bool hasHesitation = false;
        for (pugi::xml_node record : document.children({"Drive", "GoodDrives", "Hesitation"})) {
            const std::string_view kind = record.name();
            if (kind == "Drive") {
                Drive d;
                d.name = document.requiredAttribute(record, "name").value_or("");
                state::DesignFields fields;
                fields.number("waitAtStart", d.waitAtStart)
                    .number("throttle", d.throttle)
                    .number("nitroBeforeLip", d.nitroBeforeLip)
                    .flag("fliesLevel", d.fliesLevel)
                    .custom("afterLanding", "Throttle, Coast or Brake",
                            [&d](std::string_view value) {
                                if (value == "Throttle") d.afterLanding = AfterLanding::Throttle;
                                else if (value == "Coast") d.afterLanding = AfterLanding::Coast;
                                else if (value == "Brake") d.afterLanding = AfterLanding::Brake;
                                else return false;
                                return true;
                            })
                    .flag("nitroAfterLanding", d.nitroAfterLanding);
                document.read(record, fields);
                table.drives.push_back(std::move(d));
            } else if (kind == "GoodDrives") {
                const int level = record.attribute("level").as_int(0);
                std::istringstream names(record.text().get());
                std::array<std::string, kRampCount> perRamp;
                std::size_t count = 0;
                for (std::string name; names >> name; ++count)
                    if (count < perRamp.size()) perRamp[count] = name;
                if (level < 1 || level > kLevelCount)
                    document.fail(record, "level=\"" + std::string(record.attribute("level").value()) +
                                              "\" is not a level from 1 to " + std::to_string(kLevelCount));
                else if (count != perRamp.size())
                    document.fail(record, "names " + std::to_string(count) + " drives; there are " +
                                              std::to_string(kRampCount) + " ramps");
                else {
                    table.good[static_cast<std::size_t>(level - 1)] = perRamp;
                    hasLevel[static_cast<std::size_t>(level - 1)] = true;
                }
            } else {
                auto seconds = state::DesignDocument::parseNumber(record.text().get());
                if (seconds)
                    table.hesitation = *seconds;
                else
                    document.fail(record, std::string("<Hesitation> is not a number: '") + record.text().get() + "'");
                hasHesitation = true;
            }
        }
        // Every name the matrix plays is a drive of the table.
        auto isDrive = [&table](std::string_view name) {
            return std::any_of(table.drives.begin(), table.drives.end(), [name](const Drive& d) { return d.name == name; });
        };
        for (std::size_t level = 0; level < hasLevel.size(); ++level) {
            if (!hasLevel[level]) document.fail(document.root(), "no <GoodDrives> for level " + std::to_string(level + 1));
            for (const std::string& name : table.good[level])
                if (hasLevel[level] && !isDrive(name))
                    document.fail(document.root(), "level " + std::to_string(level + 1) + "'s good drive '" + name +
                                                       "' is no <Drive> of the table");
        }
        for (std::string_view name : {kThrottleDrive, kNitroDrive})
            if (!isDrive(name)) document.fail(document.root(), "no <Drive name=\"" + std::string(name) + "\">");
        if (!hasHesitation) document.fail(document.root(), "no <Hesitation>");
    }
    out.errors = document.errors();
    return out;
}

const DriveTable& driveTable() {
    return engine::Engine::current().cached([] { return scenes::loadDesignFile("Drives", readDriveTable).records; });
}

const Drive& goodDrive(int level, int ramp) {
    const DriveTable& table = driveTable();
    return table.named(table.good[static_cast<std::size_t>(level)][static_cast<std::size_t>(ramp)]);
}

Drive driveFor(DriveKind kind, int level, int ramp) {
    Drive d = goodDrive(level, ramp);
    switch (kind) {
    case DriveKind::Good: break;
    case DriveKind::Throttle: d = driveTable().named(kThrottleDrive); break;
    case DriveKind::Nitro: d = driveTable().named(kNitroDrive); break;
    case DriveKind::Late:
        d.name = "Hesitant" + d.name;
        d.waitAtStart = driveTable().hesitation;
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
