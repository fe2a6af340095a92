#pragma once
// The play matrix: every level played on every ramp with every car and a handful of drives, each
// cell on the real gameplay scene as a player starts it (LET'S GO on the briefing), driven by the
// scripted driver. The drives are the named ones below; "good" is the drive that finishes a level
// the way the levels were designed to be finished.

#include "game/scenes/playtest/LevelDriver.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::playtest {

// The drive table. A good driver flies the car level; on the last levels it fires the nitro on
// the launch ramp (how far before the lip depends on the ramp's throw).
inline const Drive kGood{"Good", 0.0, 1.0f, -1.0f, true};
inline const Drive kNitroLate{"NitroAtTheLip", 0.0, 1.0f, 10.0f, true};
inline const Drive kNitroEarly{"NitroOnTheRamp", 0.0, 1.0f, 30.0f, true};
inline const Drive kThrottleOnly{"ThrottleOnly", 0.0, 1.0f, -1.0f, false};
/// How long a hesitant player stands on the deck before driving off.
inline constexpr double kHesitation = 12.0;

inline constexpr int kLevelCount = 10;
inline constexpr int kRampCount = 3; ///< 0 straight, 1 kicker, 2 step

/// The kinds of drive a cell can be played with.
enum class DriveKind { Good, Throttle, Nitro, Late, Coast, Brake };
inline constexpr DriveKind kDriveKinds[] = {DriveKind::Good, DriveKind::Throttle, DriveKind::Nitro,
                                            DriveKind::Late, DriveKind::Coast,    DriveKind::Brake};

std::string_view driveKindName(DriveKind kind);
std::optional<DriveKind> driveKindOfName(std::string_view name);

/// The good drive of a level (0-based) on a ramp: the throttle and a level flight up to level 7;
/// on the last three the nitro, fired where that ramp needs it.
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
