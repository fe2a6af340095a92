#pragma once
// The game's command line.

#include "engine/core/SceneOverrides.h"
#include "game/scenes/playtest/PlayMatrix.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// A picture of a frame, written by --screenshot FRAME:FILE.png.
struct ScreenshotRequest {
    int frame = 0;
    std::string file;
};

/// When the game draws a frame (--render).
enum class RenderWhen { Default, EveryFrame, OnDemand };

struct Options {
    bool headless = false;
    std::string scene;             // empty: the game's first scene
    int frames = -1;               // headless: frames to run; -1 runs the default length
    double dt = 1.0 / 60.0;        // headless: seconds per frame
    std::string inputFile;         // scripted input timeline
    std::string dataDir;           // persistent data folder
    std::string resourcesDir;      // installed resources
    std::string sceneOverridesFile; // field values set on each scene as it is built
    std::optional<engine::SceneOverrides> sceneOverrides; // read from it by readSceneOverrides
    std::string logFile;
    std::string audioOut;          // write the mix of the run to this WAV file
    bool verbose = false;          // the console shows every line, not only warnings and errors
    bool frameStats = false;       // print frame rate and frame times at exit
    std::optional<std::uint32_t> seed;
    std::string configServer;      // base address of the configuration server; empty: offline
    double clockOffsetHours = 0.0; // the device clock runs this many hours ahead (negative: behind)
    std::optional<std::int64_t> deviceClock; // the device clock stands at this Unix time (replays)
    bool showHelp = false;
    std::string dumpScene;         // print this scene's object tree and fields, then stop
    bool checkScenes = false;      // check every scene's wiring, then stop
    int width = 1280;                          // window (or headless screen) size
    int height = 720;
    bool isSizeSet = false;                    // --size was given: the saved window size is not used
    std::vector<ScreenshotRequest> screenshots;
    RenderWhen render = RenderWhen::Default;  // default: on demand headless, every frame in a window
    bool audit = false;                       // check the game's rules every frame
    std::vector<std::string> auditSkip;       // rules left unchecked
    int exploreEpisodes = 0;                  // above 0: explore the game for this many episodes
    std::string outDir = "explore-out";       // where the explorer writes what it finds
    bool playtest = false;                    // play the matrix of levels, ramps, cars and drives
    std::vector<int> playLevels;              // 0-based; default all
    std::vector<int> playRamps;               // default all
    std::vector<int> playCars{0};             // default the first car
    std::vector<game::playtest::DriveKind> playDrives; // default all
};

/// Parses argv; an error text names the first argument it could not take.
std::optional<std::string> parseCommandLine(const std::vector<std::string>& args, Options& out);
/// Reads and parses --scene-overrides FILE into `out.sceneOverrides`; the lines saying why not.
std::vector<std::string> readSceneOverrides(Options& out);
std::string usage();

} // namespace app
