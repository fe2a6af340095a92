#include "CommandLine.h"
#include "Explorer.h"
#include "Playtest.h"
#include "Runner.h"
#include "SceneCheck.h"
#include "engine/core/CaughtError.h"

#include <cstdio>

int main(int argc, char** argv) {
    app::Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto error = app::parseCommandLine(args, options)) {
        std::fprintf(stderr, "stuntdrive: %s\n%s", error->c_str(), app::usage().c_str());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    if (const auto errors = app::readSceneOverrides(options); !errors.empty()) {
        for (const std::string& line : errors) std::fprintf(stderr, "stuntdrive: %s\n", line.c_str());
        return 2;
    }
    try {
        if (!options.dumpScene.empty())
            return app::dumpScene(options.dumpScene, options.resourcesDir, options.sceneOverrides);
        if (options.checkScenes) return app::checkScenes(options.resourcesDir, options.sceneOverrides);
        if (options.exploreEpisodes > 0) return app::explore(options);
        if (options.playtest) return app::playtest(options);
        return app::runGame(options);
    } catch (...) {
        std::fprintf(stderr, "stuntdrive: stopped after an unexpected error: %s\n",
                     engine::describeCaughtException().c_str());
    }
    return 1;
}
