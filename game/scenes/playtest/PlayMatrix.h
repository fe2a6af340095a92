#pragma once
// The play matrix: every level played on every ramp with every car and a handful of drives, each
// cell on the real gameplay scene as a player starts it (LET'S GO on the briefing), driven by the
// scripted driver. The drives are the named ones below; "good" is the drive that finishes a level
// the way the levels were designed to be finished.

#include "game/scenes/playtest/LevelDriver.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::playtest {

inline constexpr int kLevelCount = 10;
inline constexpr int kRampCount = 3; ///< 0 straight, 1 kicker, 2 step

/// The drive table, read from resources/designs/Drives.xml: the drives by name, the good drive of
/// every level and ramp, and how long a hesitant player stands on the deck before driving off.
struct DriveTable {
    std::vector<Drive> drives;
    /// The good drive's name per level (0-based) and ramp.
    std::array<std::array<std::string, kRampCount>, kLevelCount> good;
    double hesitation = 0.0;

    /// The drive of that name; one that only has the name when there is none (the file's
    /// problems say so).
    const Drive& named(std::string_view name) const;
};
/// The running engine's table, read on first use (each problem of its file is an error line).
const DriveTable& driveTable();
/// What a drive file gives, and its problems ("FILE:LINE: ...").
struct DriveTableRead {
    DriveTable records;
    std::vector<std::string> errors;
};
DriveTableRead readDriveTable(const std::string& fileName, const std::string& text);

/// The drives the kinds below play besides the good ones.
inline constexpr std::string_view kThrottleDrive = "ThrottleOnly";
inline constexpr std::string_view kNitroDrive = "NitroAtTheLip";

/// The kinds of drive a cell can be played with.
enum class DriveKind { Good, Throttle, Nitro, Late, Coast, Brake };
inline constexpr DriveKind kDriveKinds[] = {DriveKind::Good, DriveKind::Throttle, DriveKind::Nitro,
                                            DriveKind::Late, DriveKind::Coast,    DriveKind::Brake};

std::string_view driveKindName(DriveKind kind);
std::optional<DriveKind> driveKindOfName(std::string_view name);

/// The good drive of a level (0-based) on a ramp, from the drive table: the throttle and a level
/// flight up to level 7; on the last three the nitro, fired where that ramp needs it.
const Drive& goodDrive(int level, int ramp);
/// The drive of a kind on a level and ramp: good; throttle alone (no nitro, no flying); the nitro
/// at the lip on every level; the good drive started late; the good drive coasting or braking
/// after the landing.
Drive driveFor(DriveKind kind, int level, int ramp);

struct Cell {
    int level = 0; ///< 0-based
    int ramp = 0;
    int car = 0;
    DriveKind kind = DriveKind::Good;
};

struct CellResult {
    DriveResult drive;
    int award = 0; ///< the coins the run paid
};

/// Plays one cell on an engine with the scenes registered and no scene of play loaded: writes the
/// saved state a player who owns the car and has every level unlocked would have, loads the
/// gameplay scene, starts the clock with LET'S GO, drives, and plays two seconds past the outcome;
/// `afterEachFrame` (if any) is called after every frame of the drive.
CellResult playCell(engine::Engine& engine, const Cell& cell, const Drive& drive,
                    const std::function<void()>& afterEachFrame = {});
inline CellResult playCell(engine::Engine& engine, const Cell& cell) {
    return playCell(engine, cell, driveFor(cell.kind, cell.level, cell.ramp));
}

/// The table of cells (one line each) and a summary per level, as Markdown.
std::string formatMatrix(const std::vector<std::pair<Cell, CellResult>>& cells);

} // namespace game::playtest
