#include "Explorer.h"

#include "Runner.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Timer.h"
#include "game/scenes/GameAudit.h"
#include "game/state/PrefKeys.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

// Sections: what an episode is and how it ends; the chooser; playing one episode; shrinking a
// failure; the loop over episodes.

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 60.0;
// Nothing changing for this long (the screen, the car, the wallet, the countdown) while the
// player keeps trying things, the back key among them, is a stall; a screen that waits for a
// player who does nothing, or one whose buttons refuse what the player cannot afford, is not.
constexpr double kStallSeconds = 30.0;
constexpr std::int64_t kStallTries = 5;
constexpr int kObserveEvery = 10;
constexpr int kShrinkReplays = 48;
constexpr std::size_t kLogTailLines = 60;
// Episodes run on a device clock of their own, so what the game dates (daily rewards, the rating
// prompt's timers) replays: episode N stands at N times 7 hours after the first, so a returning
// player meets the next day's reward and the prompts that wait for hours.
constexpr std::int64_t kFirstDeviceClock = 1798761600; // 2027-01-01 00:00 UTC
constexpr std::int64_t kDeviceClockStep = 7 * 3600;

// -------------------------------------------------------------------------------------------
// An episode and how it ends

/// One choice of the explorer: the timeline lines it wrote (a key's press and release together).
struct Action {
    std::vector<std::pair<std::int64_t, std::string>> lines;
};

enum class Ending { Passed, Violation, Crash, Stall };

/// One thing that went wrong in an episode: a broken rule (the episode plays on), a crash or a
/// stall (it ends there).
struct Fault {
    Ending ending = Ending::Violation;
    std::string rule; // the broken rule, "crash" or "stall"
    std::string family;
    std::string detail;
    std::int64_t frame = 0;
    /// The same rule broken the same way (the same holder, screen or text): a shrunk timeline
    /// shows the fault the episode found, not another one of its rule.
    bool isLike(const Fault& o) const { return ending == o.ending && rule == o.rule && family == o.family; }
};

struct EpisodeResult {
    std::vector<Fault> faults;
    std::vector<std::string> logTail;
    std::int64_t framesPlayed = 0;
    const Fault* find(const Fault& like) const {
        for (const Fault& f : faults)
            if (f.isLike(like)) return &f;
        return nullptr;
    }
};

std::string timelineText(const std::vector<Action>& actions) {
    std::multimap<std::int64_t, std::string> ordered;
    for (const Action& a : actions)
        for (const auto& [frame, words] : a.lines) ordered.emplace(frame, words);
    std::string out;
    for (const auto& [frame, words] : ordered) out += std::to_string(frame) + " " + words + "\n";
    return out;
}

/// The last lines of the log, whatever their level.
class LogTail : public engine::LogSink {
public:
    explicit LogTail(engine::LogLevel lowest) : engine::LogSink(lowest) {}
    void write(const engine::LogEntry& entry) override {
        static const char* const kLevels[] = {"", "warning: ", "error: "};
        m_lines.push_back(kLevels[static_cast<int>(entry.level)] + entry.text);
        if (m_lines.size() > kLogTailLines) m_lines.pop_front();
    }
    std::vector<std::string> lines() const { return {m_lines.begin(), m_lines.end()}; }

private:
    std::deque<std::string> m_lines;
};

/// What is on the screen: the visible canvases and modal screens, by path.
std::string screenOf(const engine::UiSystem& ui) {
    const engine::UiLayout& layout = ui.layout();
    std::vector<std::string> roots;
    for (const engine::UiElement& e : layout.elements()) {
        if (!e.object || e.alpha <= 0.0f) continue;
        if (e.object->getComponent<engine::Canvas>() || e.object->getComponent<engine::ModalScreen>())
            roots.push_back(engine::objectPath(*e.object));
    }
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    std::string out;
    for (const std::string& r : roots) out += (out.empty() ? "" : " + ") + r;
    return out.empty() ? "(no UI)" : out;
}

// -------------------------------------------------------------------------------------------
// The chooser

struct Coverage {
    std::set<std::string> screens;
    std::set<std::string> transitions;
    // How often each action was chosen on each screen, over every episode.
    std::map<std::string, int> tried;
};

class Chooser {
public:
    Chooser(std::uint32_t seed, Coverage& coverage) : m_random(seed), m_coverage(coverage) {}

    /// Picks what to do after `frame`, as timeline lines from the next frame on; returns the
    /// frames until the next choice.
    int choose(engine::Engine& engine, std::int64_t frame, std::vector<Action>& actions) {
        auto* ui = engine.module<engine::UiSystem>();
        const std::string screen = ui ? screenOf(*ui) : "(no UI)";
        std::vector<std::string> options;
        if (ui) {
            const engine::UiLayout& layout = ui->layout();
            const engine::Rect shown{0.0f, 0.0f, layout.screenSize().x, layout.screenSize().y};
            for (const engine::UiElement& e : layout.elements()) {
                if (!e.object || e.alpha <= 0.0f || !e.screenRect.overlaps(shown)) continue;
                auto* control = e.object->getComponent<engine::Selectable>();
                if (!control || !layout.isUsable(*control) || ui->automation().isCovered(*e.object)) continue;
                const std::string path = engine::objectPath(*e.object);
                options.push_back(control->as<engine::Slider>() ? "slider " + path : "click " + path);
            }
        }
        for (const char* key : {"escape", "tab", "return", "w", "s", "a", "d", "space", "q", "c", "f", "p", "i", "o"})
            options.push_back(std::string("key ") + key);
        for (const char* drive : {"drive throttle", "drive steer", "drive brake", "drive nitro", "drive release"})
            options.push_back(drive);
        options.push_back("wait");

        // Least tried on this screen first: weights fall with every earlier try.
        std::vector<double> weights;
        for (const std::string& o : options) {
            const int tries = m_coverage.tried[screen + " | " + o];
            const double base = o.starts_with("click") || o.starts_with("slider") ? 3.0 : 1.0;
            weights.push_back(base / (1.0 + tries * tries));
        }
        std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
        const std::string& chosen = options[pick(m_random)];
        ++m_coverage.tried[screen + " | " + chosen];

        Action action;
        const std::int64_t at = frame + 1;
        auto hold = [&](const std::string& down, const std::string& up, int frames) {
            action.lines.emplace_back(at, down);
            action.lines.emplace_back(at + frames, up);
        };
        std::uniform_int_distribution<int> holdFor(3, 90);
        if (chosen.starts_with("click ")) {
            action.lines.emplace_back(at, chosen);
        } else if (chosen.starts_with("slider ")) {
            std::uniform_real_distribution<float> value(0.0f, 1.0f);
            auto* object = engine::findUiObject(chosen.substr(7));
            auto* slider = object ? object->getComponent<engine::Slider>() : nullptr;
            const float v = slider ? slider->minValue() + value(m_random) * (slider->maxValue() - slider->minValue()) : 0.0f;
            char text[32];
            std::snprintf(text, sizeof text, " %.2f", static_cast<double>(v));
            action.lines.emplace_back(at, chosen + text);
        } else if (chosen.starts_with("key ")) {
            const std::string key = chosen.substr(4);
            hold("key down " + key, "key up " + key, key.size() == 1 && std::string("wsadq").find(key) != std::string::npos
                                                           ? holdFor(m_random) * 2
                                                           : 2);
        } else if (chosen == "drive throttle") {
            std::uniform_int_distribution<int> level(2, 4);
            char text[32];
            std::snprintf(text, sizeof text, "throttle %.2f", level(m_random) / 4.0);
            action.lines.emplace_back(at, text);
        } else if (chosen == "drive steer") {
            std::uniform_int_distribution<int> side(0, 1);
            hold(side(m_random) ? "steer 1" : "steer -1", "steer 0", holdFor(m_random));
        } else if (chosen == "drive brake") {
            hold("brake 1", "brake 0", holdFor(m_random));
        } else if (chosen == "drive nitro") {
            hold("nitro on", "nitro off", holdFor(m_random));
        } else if (chosen == "drive release") {
            action.lines.emplace_back(at, "release");
        }
        if (!action.lines.empty()) {
            if (auto* timeline = engine.inputTimeline())
                for (const auto& [f, words] : action.lines) {
                    std::istringstream in(words);
                    std::vector<std::string> parts;
                    for (std::string w; in >> w;) parts.push_back(w);
                    timeline->add(f, std::move(parts));
                }
            actions.push_back(std::move(action));
        }
        std::uniform_int_distribution<int> gap(8, 45);
        return chosen == "wait" ? gap(m_random) * 3 : gap(m_random);
    }

private:
    std::mt19937 m_random;
    Coverage& m_coverage;
};

// -------------------------------------------------------------------------------------------
// Playing one episode

struct EpisodePlan {
    std::uint32_t seed = 0;
    std::int64_t deviceClock = kFirstDeviceClock;
    fs::path dataDir;
    int frames = 3000;
    std::string timeline;            // replays: the lines to play; exploring: empty
    std::optional<std::string> picture; // a picture of the frame pictureFrame
    std::int64_t pictureFrame = 0;
    bool keepsFullLog = false;
    std::optional<Fault> target; // replays: stop once this fault shows
};

/// What changes while the game is alive: a stall is none of it changing.
struct Pulse {
    std::string screen;
    glm::vec3 car{0.0f};
    int coins = 0, diamonds = 0;
    float countdown = 0.0f;
    bool operator==(const Pulse& o) const {
        return screen == o.screen && glm::all(glm::lessThan(glm::abs(car - o.car), glm::vec3(0.5f))) &&
               coins == o.coins && diamonds == o.diamonds && countdown == o.countdown;
    }
};

Pulse pulseOf(const std::string& screen) {
    namespace keys = game::state::keys;
    Pulse p;
    p.screen = screen;
    p.coins = keys::TotalCoins.get();
    p.diamonds = keys::TotalDiamonds.get();
    if (game::GameController* controller = game::GameController::Instance.get().get()) {
        if (engine::GameObject* car = controller->currentVehicleObj.get()) p.car = car->transform().position();
        if (game::Timer* timer = controller->timerManager.get()) p.countdown = timer->CurrentTime;
    }
    return p;
}

EpisodeResult playEpisode(const Options& base, const EpisodePlan& plan, Chooser* chooser, Coverage* coverage,
                          std::vector<Action>* actions) {
    Options options = base;
    options.headless = true;
    options.seed = plan.seed;
    options.deviceClock = plan.deviceClock;
    options.clockOffsetHours = 0.0;
    options.dataDir = plan.dataDir.string();
    options.inputFile.clear();
    options.logFile.clear();
    options.audit = true;
    options.verbose = false;
    options.screenshots.clear();
    options.width = 640;
    options.height = 360;
    engine::EngineConfig config = engineConfigFor(options);
    config.logToStderr = false;
    auto tail = std::make_shared<LogTail>(plan.keepsFullLog ? engine::LogLevel::Info : engine::LogLevel::Warning);
    config.logSinks.push_back(tail);

    EpisodeResult result;
    engine::Engine engine(config);
    engine::Renderer* renderer = setUpGame(engine, options);
    if (!renderer) {
        result.faults.push_back({Ending::Crash, "crash", "", "the game could not start", 0});
        return result;
    }
    engine::InputTimeline timeline;
    if (auto error = timeline.parse(plan.timeline)) {
        result.faults.push_back({Ending::Crash, "crash", "", *error, 0});
        return result;
    }
    engine.setInputTimeline(std::move(timeline));
    auto* audit = engine.module<game::GameAudit>();
    auto* ui = engine.module<engine::UiSystem>();

    int nextChoice = 30;
    std::size_t violationsSeen = 0;
    std::string lastScreen;
    Pulse lastPulse;
    double lastChange = 0.0;
    std::int64_t commandsAtLastChange = 0;
    bool isBackTriedSinceChange = false;
    auto commandsRun = [&engine] { return engine.inputTimeline() ? engine.inputTimeline()->commandsRun() : 0; };
    for (std::int64_t frame = 1; frame <= plan.frames; ++frame) {
        if (plan.picture && frame == plan.pictureFrame) renderer->requestScreenshot(*plan.picture);
        try {
            engine.step(kFrameSeconds);
        } catch (const std::exception& ex) {
            result.faults.push_back({Ending::Crash, "crash", "", ex.what(), frame});
            break;
        }
        // A broken rule is noted and the episode plays on: one fault does not hide the next.
        bool isTargetShown = false;
        for (; audit && violationsSeen < audit->violations().size(); ++violationsSeen) {
            const game::AuditViolation& v = audit->violations()[violationsSeen];
            const Fault fault{Ending::Violation, v.rule, v.family, v.detail, frame};
            if (result.find(fault)) continue;
            result.faults.push_back(fault);
            isTargetShown = isTargetShown || (plan.target && fault.isLike(*plan.target));
        }
        if (isTargetShown) break;
        if (engine.application().isQuitRequested()) break; // the player quit: the episode is over
        if (engine.input().getKeyDown(engine::KeyCode::Escape)) isBackTriedSinceChange = true;
        if (frame % kObserveEvery == 0 && ui) {
            const std::string screen = screenOf(*ui);
            if (coverage) {
                coverage->screens.insert(screen);
                if (!lastScreen.empty() && screen != lastScreen) coverage->transitions.insert(lastScreen + " -> " + screen);
            }
            lastScreen = screen;
            const Pulse pulse = pulseOf(screen);
            const double now = engine.time().unscaledTime();
            if (!(pulse == lastPulse)) {
                lastPulse = pulse;
                lastChange = now;
                commandsAtLastChange = commandsRun();
                isBackTriedSinceChange = false;
            } else if (now - lastChange >= kStallSeconds && commandsRun() - commandsAtLastChange >= kStallTries &&
                       isBackTriedSinceChange) {
                result.faults.push_back({Ending::Stall, "stall", "",
                                         "nothing changed for " + std::to_string(static_cast<int>(kStallSeconds)) +
                                             " s of tries on " + screen,
                                         frame});
                break;
            }
        }
        if (chooser && --nextChoice <= 0) nextChoice = chooser->choose(engine, frame, *actions);
    }
    result.logTail = tail->lines();
    result.framesPlayed = engine.time().frameCount();
    return result;
}

// -------------------------------------------------------------------------------------------
// Shrinking a failure

/// Copies the episode's starting data folder, so every replay starts from the same saved state.
void freshCopy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::create_directories(to);
    if (fs::exists(from)) fs::copy(from, to, fs::copy_options::recursive, ec);
}

/// Drops the actions the failure does not need (delta debugging over the choices), within a
/// budget of replays.
std::vector<Action> shrink(const Options& options, std::vector<Action> actions, const Fault& failure,
                           std::uint32_t seed, std::int64_t deviceClock, const fs::path& startData,
                           const fs::path& scratch) {
    int replays = 0;
    auto stillFails = [&](const std::vector<Action>& candidate) {
        ++replays;
        freshCopy(startData, scratch);
        EpisodePlan plan{seed,  deviceClock, scratch, static_cast<int>(failure.frame) + 60, timelineText(candidate), {}, 0,
                         false, failure};
        return playEpisode(options, plan, nullptr, nullptr, nullptr).find(failure) != nullptr;
    };
    // Nothing after the failing frame matters.
    std::erase_if(actions, [&](const Action& a) { return a.lines.front().first > failure.frame; });
    std::size_t chunks = 2;
    while (actions.size() >= 2 && replays < kShrinkReplays) {
        const std::size_t size = (actions.size() + chunks - 1) / chunks;
        bool isReduced = false;
        for (std::size_t start = 0; start < actions.size() && replays < kShrinkReplays; start += size) {
            std::vector<Action> without;
            for (std::size_t i = 0; i < actions.size(); ++i)
                if (i < start || i >= start + size) without.push_back(actions[i]);
            if (stillFails(without)) {
                actions = std::move(without);
                chunks = std::max<std::size_t>(chunks - 1, 2);
                isReduced = true;
                break;
            }
        }
        if (!isReduced) {
            if (chunks >= actions.size()) break;
            chunks = std::min(chunks * 2, actions.size());
        }
    }
    if (actions.size() == 1 && replays < kShrinkReplays && stillFails({})) actions.clear();
    return actions;
}

// -------------------------------------------------------------------------------------------
// The loop over episodes

std::string describe(Ending e) {
    switch (e) {
    case Ending::Passed: return "passed";
    case Ending::Violation: return "rule broken";
    case Ending::Crash: return "crash";
    case Ending::Stall: return "stall";
    }
    return "?";
}

/// Shrinks the episode's choices to a short timeline that still shows the fault, and writes it
/// with a picture of the frame it shows in, the log's tail and the data folder it started from.
void writeShrunk(const Options& options, const std::vector<Action>& actions, const Fault& fault, int number, int episode,
                 std::uint32_t episodeSeed, std::int64_t deviceClock, bool carriesOver, const fs::path& startData,
                 const fs::path& work, const fs::path& out) {
    std::error_code ec;
    const std::vector<Action> shrunk = shrink(options, actions, fault, episodeSeed, deviceClock, startData, work / "replay");
    // Several faults of one episode each get a folder of their own.
    const fs::path found = out / ("episode-" + std::to_string(episode) + "-" + fault.rule + "-" + std::to_string(number));
    fs::create_directories(found, ec);
    if (carriesOver) freshCopy(startData, found / "data");
    const std::string text = timelineText(shrunk);
    // The replay with every log line, then once more with a picture of the frame it fails in
    // (the shrunk timeline may fail earlier than the episode did).
    freshCopy(startData, work / "replay");
    EpisodePlan replay{episodeSeed, deviceClock, work / "replay", static_cast<int>(fault.frame) + 60, text, {}, 0, true,
                       fault};
    const EpisodeResult again = playEpisode(options, replay, nullptr, nullptr, nullptr);
    const Fault* shown = again.find(fault);
    freshCopy(startData, work / "replay");
    replay.picture = (found / "picture.png").string();
    replay.pictureFrame = shown ? shown->frame : fault.frame;
    playEpisode(options, replay, nullptr, nullptr, nullptr);
    std::ofstream(found / "timeline.txt")
        << "# " << describe(fault.ending) << ": " << fault.rule << ": " << fault.detail << "\n"
        << "# replay: stuntdrive --headless --audit --seed " << episodeSeed << " --device-clock " << deviceClock
        << " --data-dir " << (carriesOver ? "COPY-OF-data" : "FRESH-FOLDER") << " --size 640x360 --frames "
        << fault.frame + 60 << " --input timeline.txt\n"
        << "# shrunk from " << actions.size() << " choices to " << shrunk.size() << "; the replay "
        << (shown ? "shows it again at frame " + std::to_string(shown->frame) : std::string("no longer shows it")) << "\n"
        << text;
    std::ofstream tailFile(found / "log-tail.txt");
    for (const std::string& line : again.logTail) tailFile << line << "\n";
    std::printf("explore: '%s' shrunk to %zu choices in %s\n", fault.family.c_str(), shrunk.size(), found.string().c_str());
    std::fflush(stdout);
}

// Set by Ctrl+C or a kill: the exploration stops after the episode in play and still reports.
volatile std::sig_atomic_t g_stopAsked = 0;

void askToStop(int) { g_stopAsked = 1; }

} // namespace

int explore(const Options& options, ExploreFigures* figures) {
    // Each episode's engine would otherwise take the signal as the player closing the game and end
    // only that episode.
    ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    g_stopAsked = 0;
    const auto previousInt = std::signal(SIGINT, askToStop);
    const auto previousTerm = std::signal(SIGTERM, askToStop);
    const std::uint32_t seed = options.seed.value_or(1);
    const int frames = options.frames > 0 ? options.frames : 3000;
    const fs::path out = options.outDir;
    const fs::path work = out / "work";
    std::error_code ec;
    fs::create_directories(work, ec);
    Coverage coverage;
    std::mt19937 folders(seed);
    std::set<std::string> shrunkRules;
    int failures = 0, failedEpisodes = 0;
    std::int64_t framesPlayed = 0;
    double exploringSeconds = 0.0;
    fs::path carried;
    int episodesPlayed = 0;
    for (int episode = 0; episode < options.exploreEpisodes && !g_stopAsked; ++episode) {
        ++episodesPlayed;
        const std::uint32_t episodeSeed = seed * 100003u + static_cast<std::uint32_t>(episode);
        // Fresh data most of the time; now and then the last episode's, as a returning player's.
        const bool carriesOver = !carried.empty() && std::uniform_int_distribution<int>(0, 2)(folders) == 0;
        const fs::path startData = work / "start", data = work / "data";
        if (carriesOver) freshCopy(carried, startData);
        else freshCopy({}, startData);
        freshCopy(startData, data);

        Chooser chooser(episodeSeed, coverage);
        std::vector<Action> actions;
        const std::int64_t deviceClock = kFirstDeviceClock + kDeviceClockStep * episode;
        EpisodePlan plan{episodeSeed, deviceClock, data, frames, {}, {}, 0, false, {}};
        const auto started = std::chrono::steady_clock::now();
        const EpisodeResult result = playEpisode(options, plan, &chooser, &coverage, &actions);
        exploringSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        framesPlayed += result.framesPlayed;
        carried = work / "carried";
        freshCopy(data, carried);
        if (result.faults.empty()) continue;

        ++failedEpisodes;
        for (const Fault& fault : result.faults) {
            ++failures;
            std::printf("explore: episode %d (seed %u): %s: %s: %s at frame %lld\n", episode, episodeSeed,
                        describe(fault.ending).c_str(), fault.rule.c_str(), fault.detail.c_str(),
                        static_cast<long long>(fault.frame));
            std::fflush(stdout);
            // One shrunk timeline for each kind of fault of a rule.
            if (!shrunkRules.insert(fault.rule + "|" + fault.family).second) continue;
            writeShrunk(options, actions, fault, static_cast<int>(shrunkRules.size()), episode, episodeSeed, deviceClock,
                        carriesOver, startData, work, out);
        }
    }
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    if (g_stopAsked) std::printf("explore: stopped on request after %d of %d episodes\n", episodesPlayed, options.exploreEpisodes);
    fs::remove_all(work, ec);
    std::ofstream seen(out / "coverage.txt");
    seen << "# screens\n";
    for (const std::string& screen : coverage.screens) seen << screen << "\n";
    seen << "# transitions\n";
    for (const std::string& t : coverage.transitions) seen << t << "\n";
    std::printf("Explored %d episodes (%.0f s of play, %d with a fault): %zu screens, %zu transitions, %d violations\n",
                episodesPlayed, static_cast<double>(framesPlayed) * kFrameSeconds, failedEpisodes,
                coverage.screens.size(), coverage.transitions.size(), failures);
    if (figures)
        *figures = {static_cast<double>(framesPlayed) * kFrameSeconds, exploringSeconds, coverage.screens.size(),
                    coverage.transitions.size(), failures};
    if (g_stopAsked) return 130; // stopped, as a shell reports an interrupted program
    return failures == 0 ? 0 : 1;
}

} // namespace app
