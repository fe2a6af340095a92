#pragma once
// The game's command line.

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

struct Options {
    bool headless = false;
    std::string scene;             // empty: the game's first scene
    int frames = -1;               // headless: frames to run; -1 runs the default length
    double dt = 1.0 / 60.0;        // headless: seconds per frame
    std::string inputFile;         // scripted input timeline
    std::string dataDir;           // persistent data folder
    std::string resourcesDir;      // installed resources
    std::string logFile;
    std::optional<std::uint32_t> seed;
    std::string configServer;      // base address of the configuration server; empty: offline
    double clockOffsetHours = 0.0; // the device clock runs this many hours ahead (negative: behind)
    bool showHelp = false;
    std::string dumpScene;         // print this scene's object tree and fields, then stop
    bool checkScenes = false;      // check every scene's wiring, then stop
    int width = 1280;                          // window (or headless screen) size
    int height = 720;
    std::vector<ScreenshotRequest> screenshots;
};

/// Parses argv; an error text names the first argument it could not take.
std::optional<std::string> parseCommandLine(const std::vector<std::string>& args, Options& out);
std::string usage();

} // namespace app
