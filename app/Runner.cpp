#include "Runner.h"

#include "engine/core/Engine.h"
#include "engine/net/ConfigServer.h"
#include "engine/net/NetModule.h"
#include "game/scenes/SceneCatalogue.h"

#include <cstdio>
#include <cstdlib>

namespace app {

namespace {

// Headless runs without a frame count stop after this long, so a run never hangs a script.
constexpr int kDefaultHeadlessFrames = 600;

int runHeadless(engine::Engine& engine, const Options& options) {
    const int frames = options.frames >= 0 ? options.frames : kDefaultHeadlessFrames;
    for (int i = 0; i < frames && !engine.application().isQuitRequested(); ++i) engine.step(options.dt);
    engine::Debug::log("Headless run ended after ", engine.time().frameCount(), " frames, ",
                       engine.time().time(), " s of game time, in scene '", engine.scenes().activeSceneName(), "'");
    return 0;
}

} // namespace

int runGame(const Options& options) {
    engine::EngineConfig config;
    config.persistentDataDir = options.dataDir;
    config.resourcesDir = options.resourcesDir;
    config.randomSeed = options.seed;
    config.logFile = options.logFile;
    engine::Engine engine(config);
    // After the Engine: a new Engine starts offline. The flag wins over the environment.
    const char* serverFromEnv = std::getenv("STUNTDRIVE_CONFIG_SERVER");
    engine::net::setConfigServer(!options.configServer.empty() ? options.configServer
                                                               : std::string(serverFromEnv ? serverFromEnv : ""));
    engine::net::NetModule::of(engine); // up front, rather than from inside the first request's frame
    if (engine::net::configServer().empty()) engine::Debug::log("No configuration server set: downloads are off");
    else engine::Debug::log("Configuration server: ", engine::net::configServer());

    game::registerScenes(engine.scenes());
    if (!options.inputFile.empty()) {
        engine::InputTimeline timeline;
        if (auto error = timeline.load(options.inputFile)) {
            engine::Debug::logError(*error);
            return 2;
        }
        engine.setInputTimeline(std::move(timeline));
    }

    const std::string scene = options.scene.empty() ? game::firstSceneName() : options.scene;
    if (!engine.scenes().hasScene(scene)) {
        engine::Debug::logError("There is no scene called '", scene, "'");
        return 2;
    }
    engine.scenes().loadScene(scene);
    // The first frame builds the scene; it runs from the second frame on.
    if (!options.headless) {
        engine::Debug::log("This build has no window yet; running headless");
    }
    return runHeadless(engine, options);
}

} // namespace app
