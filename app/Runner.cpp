#include "Runner.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/CaughtError.h"
#include "engine/core/Engine.h"
#include "engine/net/ConfigServer.h"
#include "engine/net/NetModule.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/DriveCommands.h"
#include "game/scenes/GameAudit.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/shell/HoverSound.h"
#include "game/shell/MusicDirector.h"
#include "game/shell/TradeSounds.h"
#include "game/shell/TradeToasts.h"
#include "game/shell/QualitySettingsDropDown.h"
#include "game/state/PrefKeys.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {

namespace {

// Headless runs without a frame count stop after this long, so a run never hangs a script.
constexpr int kDefaultHeadlessFrames = 600;
// A window that was dragged or stalled for seconds comes back as one frame of this length.
constexpr double kLongestRealFrame = 0.25;

/// Asks for the pictures of the frame about to run.
void requestScreenshots(engine::Engine& engine, engine::Renderer& renderer, const Options& options) {
    const auto next = engine.time().frameCount() + 1;
    for (const ScreenshotRequest& shot : options.screenshots)
        if (shot.frame == next) renderer.requestScreenshot(shot.file);
}

int lastScreenshotFrame(const Options& options) {
    int last = 0;
    for (const ScreenshotRequest& shot : options.screenshots) last = std::max(last, shot.frame);
    return last;
}

void warnAboutLateScreenshots(const Options& options, int frames) {
    for (const ScreenshotRequest& shot : options.screenshots)
        if (shot.frame > frames)
            engine::Debug::logWarning("Screenshot '", shot.file, "' of frame ", shot.frame, " is not taken: the run ends at frame ",
                                      frames);
}

/// The figures of --frame-stats, on the console and in the log.
void reportFrameStats(engine::Engine& engine, const engine::Renderer& renderer) {
    const std::string line = fmt::format("Frame stats: {} frames, {}, render scale {}", engine.frameStats().summary().frames,
                                         engine::FrameStats::describe(engine.frameStats().summary()),
                                         renderer.isRenderingOn() ? fmt::format("{:.2f}", renderer.renderScale())
                                                                  : std::string("none (rendering is off)"));
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    engine::Debug::log(line);
}

/// Closes --audio-out's file; a run whose sound was asked for and not written fails.
int finishAudio(engine::Engine& engine, int status) {
    auto* audio = engine.module<engine::AudioSystem>();
    if (audio && !audio->finishCapture() && status == 0) return 1;
    return status;
}

int runHeadless(engine::Engine& engine, engine::Renderer& renderer, const Options& options) {
    // Without a frame count, a run that takes pictures stops after the last one.
    const int frames = options.frames >= 0         ? options.frames
                       : options.screenshots.empty() ? kDefaultHeadlessFrames
                                                     : lastScreenshotFrame(options);
    warnAboutLateScreenshots(options, frames);
    for (int i = 0; i < frames && !engine.application().isQuitRequested(); ++i) {
        requestScreenshots(engine, renderer, options);
        engine.step(options.dt);
    }
    engine::Debug::log("Headless run ended after ", engine.time().frameCount(), " frames, ",
                       engine.time().time(), " s of game time, in scene '", engine.scenes().activeSceneName(), "'");
    if (auto* audit = engine.module<game::GameAudit>(); audit && !audit->violations().empty()) {
        engine::Debug::logWarning("Audit: ", audit->violations().size(), " rules broken in this run");
        return 1;
    }
    return engine.application().exitStatus();
}

/// Keeps the desktop window's full-screen state and size for the next start.
class WindowMemory {
public:
    explicit WindowMemory(const engine::Window& window) : m_window(window), m_size(window.windowSize()) {}

    void keep(const engine::Application& app) {
        namespace keys = game::state::keys;
        const int fullscreen = app.isFullscreen() ? 1 : 0;
        if (fullscreen != keys::WindowFullscreen.get()) keys::WindowFullscreen.set(fullscreen);
        if (app.isFullscreen()) return; // the size kept is the window's, not the screen's
        const glm::ivec2 size = m_window.windowSize();
        if (size == m_size) return;
        m_size = size;
        keys::WindowWidth.set(size.x);
        keys::WindowHeight.set(size.y);
    }

private:
    const engine::Window& m_window;
    glm::ivec2 m_size;
};

int runWindowed(engine::Engine& engine, engine::Renderer& renderer, const Options& options) {
    using Clock = std::chrono::steady_clock;
    engine::Application& app = engine.application();
    WindowMemory memory(*renderer.window());
    // While unfocused the game clock stands still; no need to draw at full speed meanwhile.
    constexpr auto kUnfocusedFrame = std::chrono::milliseconds(50);
    if (options.frames >= 0) warnAboutLateScreenshots(options, options.frames);
    auto last = Clock::now();
    while (!app.isQuitRequested() && (options.frames < 0 || engine.time().frameCount() < options.frames)) {
        const auto frameStart = Clock::now();
        const double dt = std::clamp(std::chrono::duration<double>(frameStart - last).count(), 1e-6, kLongestRealFrame);
        last = frameStart;
        requestScreenshots(engine, renderer, options);
        // The renderer shows the frame at its end, waiting for vertical sync when it is on.
        engine.step(dt);
        if (app.isQuitRequested()) break;
        memory.keep(app);
        if (!app.isFocused()) {
            std::this_thread::sleep_for(kUnfocusedFrame);
            continue;
        }
        // With vertical sync off, a target frame rate is kept by waiting out the rest of the frame.
        if (app.vSyncCount() == 0 && app.targetFrameRate() > 0)
            std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                           std::chrono::duration<double>(1.0 / app.targetFrameRate())));
    }
    engine::Debug::log("Window closed after ", engine.time().frameCount(), " frames");
    return engine.application().exitStatus();
}

#ifdef __EMSCRIPTEN__
/// The game in a page: the browser calls one frame per display refresh, after the program's
/// start has returned, so everything a frame needs lives on the heap for as long as the page.
struct PageLoop {
    Options options;
    std::unique_ptr<engine::Engine> engine;
    engine::Renderer* renderer = nullptr;
    double last = 0.0;
    bool isStopped = false;
};

void pageFrame(void* argument) {
    auto& loop = *static_cast<PageLoop*>(argument);
    if (loop.isStopped) return;
    engine::Engine& engine = *loop.engine;
    engine::Application& app = engine.application();
    const double now = emscripten_get_now() / 1000.0;
    const double dt = loop.last == 0.0 ? 1.0 / 60.0 : std::clamp(now - loop.last, 1e-6, kLongestRealFrame);
    loop.last = now;
    try {
        requestScreenshots(engine, *loop.renderer, loop.options);
        engine.step(dt);
        // The page counts the frames, and notes when the first scene's first picture was drawn.
        EM_ASM({
            Module.sdFrameCount = $0;
            if (Module.sdFirstFrameAt === undefined) Module.sdFirstFrameAt = performance.now();
        }, static_cast<int>(engine.time().frameCount()));
    } catch (...) {
        engine::Debug::logError("The game stopped after an unexpected error: ", engine::describeCaughtException());
        app.quitWithFailure();
    }
    if (app.isQuitRequested()) {
        // A page cannot close itself: the game stops and says so.
        loop.isStopped = true;
        engine::Debug::log("The game has ended after ", engine.time().frameCount(), " frames");
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.sdGameEnded) Module.sdGameEnded($0); }, app.exitStatus());
    }
}

/// Starts the game's frames in the page and returns; 2 when the game cannot start.
int runInPage(const Options& options, std::optional<engine::InputTimeline> timeline) {
    // Kept for the page's lifetime: a page's game never shuts down, the tab just closes.
    auto* loop = new PageLoop{.options = options};
    loop->engine = std::make_unique<engine::Engine>(engineConfigFor(options));
    loop->renderer = setUpGame(*loop->engine, options, std::move(timeline));
    if (!loop->renderer || !loop->renderer->window()) {
        engine::Debug::logError("The game cannot start in this page: ",
                                loop->renderer ? "no WebGL 2 canvas" : "its first scene is missing");
        return 2;
    }
    if (loop->renderer->isSoftwareRasteriser()) game::QualitySettingsDropDown::applySoftwareRasteriserLevel();
    loop->engine->application().setLaunchesBrowser(true); // links open in a tab of their own
    emscripten_set_main_loop_arg(pageFrame, loop, 0, false);
    return 0;
}

// What the page's calls return stays with the engine until the next call.
struct FrameStatsText {
    std::string text;
};
struct SceneNameText {
    std::string text;
};
struct UiElementsText {
    std::vector<char> text;
};
struct ExpectedErrorsText {
    std::string text;
};
#endif

} // namespace

#ifdef __EMSCRIPTEN__
/// The figures of --frame-stats for the page, as one line (the page asks for them when it likes).
extern "C" EMSCRIPTEN_KEEPALIVE const char* sd_frame_stats() {
    engine::Engine* engine = engine::Engine::currentOrNull();
    if (!engine) return "";
    const auto* renderer = engine->module<engine::Renderer>();
    std::string& line = engine->local<FrameStatsText>().text;
    line = fmt::format("Frame stats: {} frames, {}, render scale {}", engine->frameStats().summary().frames,
                       engine::FrameStats::describe(engine->frameStats().summary()),
                       renderer && renderer->isRenderingOn() ? fmt::format("{:.2f}", renderer->renderScale())
                                                             : std::string("none (rendering is off)"));
    return line.c_str();
}

/// The scene the page's game is in ("MainMenu"), for the page and its tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sd_active_scene() {
    engine::Engine* engine = engine::Engine::currentOrNull();
    if (!engine) return "";
    std::string& name = engine->local<SceneNameText>().text;
    name = engine->scenes().activeSceneName();
    return name.c_str();
}

/// The texts the game writes at error level as part of normal play, one per line (the audit's
/// list): the page's tests take any other error line for a fault.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sd_expected_errors() {
    engine::Engine* engine = engine::Engine::currentOrNull();
    if (!engine) return "";
    std::string& text = engine->local<ExpectedErrorsText>().text;
    text.clear();
    for (std::string_view line : game::GameAudit::expectedErrors()) text.append(line).append("\n");
    return text.c_str();
}

/// What the player sees of the UI, one line per element as the UI last laid it out: path, kind,
/// text, then its rectangle on the canvas in pixels (x, y from the top left, width, height) and
/// "covered" or "unusable" where a tap at its centre would not reach it. Fields are separated by
/// tabs (a tab or line break in a text shows as a blank).
extern "C" EMSCRIPTEN_KEEPALIVE const char* sd_ui_elements() {
    engine::Engine* engine = engine::Engine::currentOrNull();
    auto* ui = engine ? engine->module<engine::UiSystem>() : nullptr;
    if (!ui) return "";
    std::vector<char>& out = engine->local<UiElementsText>().text;
    std::string text;
    const auto plain = [](std::string value) {
        for (char& c : value)
            if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        return value;
    };
    for (const engine::VisibleElement& e : ui->automation().visibleElements())
        text += fmt::format("{}\t{}\t{}\t{:.1f}\t{:.1f}\t{:.1f}\t{:.1f}\t{}\n", plain(e.path), e.kind, plain(e.text),
                            e.screenRect.x, e.screenRect.y, e.screenRect.width, e.screenRect.height,
                            e.isCovered ? "covered" : e.kind != "text" && !e.isUsable ? "unusable" : "");
    out.assign(text.begin(), text.end());
    out.push_back('\0');
    return out.data();
}
#endif

engine::EngineConfig engineConfigFor(const Options& options) {
    engine::EngineConfig config;
    config.persistentDataDir = options.dataDir;
    config.resourcesDir = options.resourcesDir;
    config.randomSeed = options.seed;
    config.logFile = options.logFile;
    if (options.verbose) config.consoleLevel = engine::LogLevel::Info;
    return config;
}

engine::Renderer* setUpGame(engine::Engine& engine, const Options& options, std::optional<engine::InputTimeline> timeline) {
    engine.setSceneOverrides(options.sceneOverrides);
    engine.application().setClockOffsetSeconds(static_cast<std::int64_t>(options.clockOffsetHours * 3600.0));
    if (options.deviceClock) engine.application().stopWallClockAt(static_cast<std::time_t>(*options.deviceClock));
    // After the Engine: a new Engine starts offline. The flag wins over the environment.
    const char* serverFromEnv = std::getenv("STUNTDRIVE_CONFIG_SERVER");
    engine::net::setConfigServer(!options.configServer.empty() ? options.configServer
                                                               : std::string(serverFromEnv ? serverFromEnv : ""));
    // Up front, rather than from inside the first request's frame. Headless runs are scripts and
    // tests: their answers come on frames the game clock decides, so a run replays exactly.
    auto& net = engine::net::NetModule::of(engine);
    if (options.headless) net.deliverOnGameClock();
    if (engine::net::configServer().empty()) engine::Debug::log("No configuration server set: downloads are off");
    else engine::Debug::log("Configuration server: ", engine::net::configServer());

    game::registerScenes(engine.scenes());
    game::registerDriveCommands(engine);
    if (timeline) engine.setInputTimeline(std::move(*timeline));

    // The graphics quality the player chose, from the first frame on.
    game::QualitySettingsDropDown::applySavedLevel();
    namespace keys = game::state::keys;
    engine.application().setFullscreen(!options.headless && keys::WindowFullscreen.get() == 1);
    int width = options.width, height = options.height;
    if (!options.headless && !options.isSizeSet && keys::WindowWidth.get() >= 16 && keys::WindowHeight.get() >= 16) {
        width = std::min(keys::WindowWidth.get(), 8192);
        height = std::min(keys::WindowHeight.get(), 8192);
    }

    const std::string scene = options.scene.empty() ? game::firstSceneName() : options.scene;
    if (!engine.scenes().hasScene(scene)) {
        std::string known;
        for (const std::string& name : engine.scenes().sceneNames()) known += (known.empty() ? "" : ", ") + name;
        engine::Debug::logError("There is no scene called '", scene, "'; the scenes are: ", known);
        return nullptr;
    }
    // Headless, only the frames with a screenshot are drawn: every other frame runs the same
    // without the cost of a picture nobody sees.
    const bool isEveryFrame = options.render == RenderWhen::EveryFrame ||
                              (options.render == RenderWhen::Default && !options.headless);
    auto& renderer = engine.addModule<engine::Renderer>(
        engine::RendererOptions{.width = width,
                                .height = height,
                                .isHeadless = options.headless,
                                .mode = isEveryFrame ? engine::RenderMode::EveryFrame : engine::RenderMode::OnDemand,
                                // Only play in a window adapts; every other run draws its pictures
                                // exactly as the quality level says.
                                .isAdaptive = !options.headless && options.render == RenderWhen::Default});
    engine.addModule<engine::UiSystem>();
    // Headless runs are tests and tools: they never take the sound card.
    engine.addModule<engine::AudioSystem>(
        engine::AudioOptions{.useDevice = !options.headless, .captureFile = options.audioOut});
    engine.addModule<game::MusicDirector>();
    engine.addModule<game::HoverSound>();
    engine.addModule<game::TradeSounds>();
    engine.addModule<game::TradeToasts>();

    if (options.audit) {
        std::set<std::string, std::less<>> skipped(options.auditSkip.begin(), options.auditSkip.end());
        engine.addModule<game::GameAudit>(std::move(skipped));
    }
    if (options.frameStats) engine.frameStats().keepWholeRun();
    engine.scenes().loadScene(scene);
    return &renderer;
}

int runGame(const Options& options) {
    // The scene and the timeline are checked before the engine starts: a run refused on its
    // arguments leaves no data folder behind.
    const auto refuse = [&options](const std::string& why) {
        engine::Log early;
        early.addStderrSink();
        if (!options.logFile.empty()) early.addFileSink(options.logFile);
        early.write(engine::LogLevel::Error, why);
        return 2;
    };
    const std::string scene = options.scene.empty() ? game::firstSceneName() : options.scene;
    if (!game::isSceneName(scene)) {
        std::string known;
        for (const std::string& name : game::sceneNames()) known += (known.empty() ? "" : ", ") + name;
        return refuse("There is no scene called '" + scene + "'; the scenes are: " + known);
    }
    std::optional<engine::InputTimeline> timeline;
    if (!options.inputFile.empty()) {
        timeline.emplace();
        if (auto error = timeline->load(options.inputFile)) return refuse(*error);
    }
#ifdef __EMSCRIPTEN__
    if (!options.headless) return runInPage(options, std::move(timeline));
#endif
    engine::Engine engine(engineConfigFor(options));
    engine::Renderer* game = setUpGame(engine, options, std::move(timeline));
    if (!game) return 2;
    engine::Renderer& renderer = *game;
    // The first frame builds the scene; it runs from the second frame on.
    // The frame guards every piece of game code it calls; this is the last guard, for an error
    // from the engine itself: it is written to the log and the game ends cleanly.
    try {
        if (renderer.window() && !renderer.window()->isHeadless()) {
            // A player at a desktop gets links in the browser; headless runs only log them.
            engine.application().setLaunchesBrowser(true);
            if (renderer.isSoftwareRasteriser()) game::QualitySettingsDropDown::applySoftwareRasteriserLevel();
            const int status = runWindowed(engine, renderer, options);
            if (options.frameStats) reportFrameStats(engine, renderer);
            return finishAudio(engine, status);
        }
        if (!options.headless) engine::Debug::logWarning("No window could be opened; running headless");
        const int status = runHeadless(engine, renderer, options);
        if (options.frameStats) reportFrameStats(engine, renderer);
        return finishAudio(engine, status);
    } catch (...) {
        engine::Debug::logError("The game stopped after an unexpected error: ", engine::describeCaughtException());
    }
    return 1;
}

} // namespace app
