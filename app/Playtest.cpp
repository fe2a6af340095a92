#include "Playtest.h"

#include "engine/core/Engine.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/playtest/PlayMatrix.h"

#include <cstdio>
#include <filesystem>
#include <random>

namespace app {

namespace fs = std::filesystem;
using namespace game::playtest;

int playtest(const Options& options) {
    std::vector<Cell> cells;
    for (int level : options.playLevels)
        for (int ramp : options.playRamps)
            for (int car : options.playCars)
                for (DriveKind kind : options.playDrives) cells.push_back({level, ramp, car, kind});
    const fs::path scratch = fs::temp_directory_path() / ("stuntdrive-playtest-" + std::to_string(std::random_device{}()));
    std::vector<std::pair<Cell, CellResult>> results;
    int played = 0;
    for (const Cell& cell : cells) {
        const fs::path dataDir = scratch / std::to_string(played);
        engine::EngineConfig config;
        config.persistentDataDir = dataDir;
        config.resourcesDir = options.resourcesDir;
        config.randomSeed = options.seed.value_or(12345);
        config.logToStderr = false;
        {
            engine::Engine engine(config);
            engine.setSceneOverrides(options.sceneOverrides);
            game::registerScenes(engine.scenes());
            results.emplace_back(cell, playCell(engine, cell));
        }
        std::error_code ec;
        fs::remove_all(dataDir, ec);
        ++played;
        std::fprintf(stderr, "\rplayed %d of %zu", played, cells.size());
    }
    std::fputc('\n', stderr);
    std::error_code ec;
    fs::remove_all(scratch, ec);
    std::fputs(formatMatrix(results).c_str(), stdout);
    return 0;
}

} // namespace app
