#include "CommandLine.h"

#include "engine/net/ConfigServer.h"
#include "game/state/VehicleOwnership.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <cctype>
#include <charconv>
#include <cmath>

namespace app {

namespace {

// Accepts the text only if all of it is one number: 12 passes, while 12x, an empty text, a leading
// space or plus sign and a value too large for T all fail. After a failure out may already be
// changed, as 12x leaves 12 in it. For a double, inf and nan do pass, which is why the callers
// test isfinite as well.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

/// A file name with more than the extension, ending in it whatever the case.
bool isFileOfKind(const std::string& file, const std::string& extension) {
    if (file.size() <= extension.size()) return false;
    std::string end = file.substr(file.size() - extension.size());
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == extension;
}

/// "all", or numbers and ranges ("1-3,7") from `first` to `last` as written; `shift` is taken off
/// each (levels are written from 1).
bool parseChoice(const std::string& text, int first, int last, int shift, std::vector<int>& out) {
    out.clear();
    if (text == "all") {
        for (int i = first; i <= last; ++i) out.push_back(i - shift);
        return true;
    }
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string part = text.substr(at, comma - at);
        const std::size_t dash = part.find('-');
        int from = 0, to = 0;
        if (dash == std::string::npos ? !parseNumber(part, from)
                                      : !parseNumber(part.substr(0, dash), from) || !parseNumber(part.substr(dash + 1), to))
            return false;
        if (dash == std::string::npos) to = from;
        if (from < first || to > last || from > to) return false;
        for (int i = from; i <= to; ++i) out.push_back(i - shift);
        at = comma + 1;
    }
    return !out.empty();
}

} // namespace

std::string usage() {
    return "usage: stuntdrive [--headless] [--scene NAME] [--frames N] [--dt SECONDS] [--input FILE]\n"
           "                  [--data-dir DIR] [--resources-dir DIR] [--log-file FILE] [--seed N]\n"
           "                  [--audio-out FILE.wav] [--scene-overrides FILE]\n"
           "                  [--config-server URL] [--size WxH] [--render every-frame|on-demand]\n"
           "                  [--screenshot FRAME:FILE.png]... [--clock-offset-hours H] [--device-clock T] [--verbose]\n"
           "                  [--audit] [--audit-skip RULE]...\n"
           "       stuntdrive --explore EPISODES [--seed S] [--frames N] [--out DIR] [--audit-skip RULE]...\n"
           "                  [--frame-stats]\n"
           "       stuntdrive --playtest [--levels 1-10] [--ramps all] [--cars all]\n"
           "                  [--drives good,throttle,nitro,late,coast,brake] [--scene-overrides FILE]\n"
           "       stuntdrive --dump-scene NAME | --check-scenes [--scene-overrides FILE] [--resources-dir DIR]\n"
           "  --headless        run without a window\n"
           "  --scene NAME      start in this scene instead of the first one\n"
           "  --frames N        stop after N frames (headless default: 600, or the last screenshot)\n"
           "  --dt SECONDS      headless: length of one frame (default 1/60)\n"
           "  --input FILE      replay a scripted input timeline (FRAME COMMAND ARGS a line)\n"
           "  --data-dir DIR    keep saved data here (also STUNTDRIVE_DATA_DIR)\n"
           "  --resources-dir DIR  read the game's resources from here (also STUNTDRIVE_RESOURCES)\n"
           "  --log-file FILE   also append every log line to FILE\n"
           "  --scene-overrides FILE  set fields on each scene as it is built, one a line:\n"
           "                    Object/Child.Component.field = value  (values as --dump-scene shows them)\n"
           "  --audio-out FILE.wav  write the run's sound to a WAV file (headless: mixed on the game clock,\n"
           "                    the same file for the same seed and input)\n"
           "  --seed N          seed the game's random numbers, so a run can be repeated\n"
           "  --config-server URL  fetch ad settings from this server, e.g. http://127.0.0.1:8765\n"
           "                    (also STUNTDRIVE_CONFIG_SERVER; none: offline)\n"
           "  --size WxH        window size, or the screen size when headless (default 1280x720)\n"
           "  --render every-frame|on-demand\n"
           "                    draw every frame, or only frames with a screenshot (default:\n"
           "                    every frame in a window, on demand headless)\n"
           "  --screenshot FRAME:FILE.png  write a picture of that frame (may be given more than once)\n"
           "  --clock-offset-hours H  run as if the device clock were H hours ahead (negative: behind)\n"
           "  --device-clock T  the device clock stands still at Unix time T (so dated rules replay)\n"
           "  --verbose         show every log line on the console, not only warnings and errors\n"
           "  --audit           check the game's rules every frame; each broken one is a warning line\n"
           "  --audit-skip RULE leave one rule unchecked (may be given more than once)\n"
           "  --explore N       play N episodes headless, choosing among what is on the screen; a broken\n"
           "                    rule, a crash or a stall is shrunk to a short timeline in --out (exit 1)\n"
           "  --out DIR         where --explore writes what it finds (default explore-out)\n"
           "  --playtest        play every chosen level, ramp, car and drive headless and print one table\n"
           "                    (outcome, tier, award paid, damage, time left) and a summary per level\n"
           "  --levels L        levels from 1 to 10, e.g. 1-3,7 (default all)\n"
           "  --ramps R         ramps 0 (straight), 1 (kicker), 2 (step), or all (default)\n"
           "  --cars C          car numbers from 0 to 8, or all (default 0)\n"
           "  --drives D        good, throttle, nitro, late, coast, brake, comma-separated (default all)\n"
           "  --frame-stats     print the frame rate and frame times (p50, p95, p99) and the render scale\n"
           "                    at exit (F3 shows the recent figures on screen in a window)\n"
           "  --dump-scene NAME print the scene's object tree as it is built, with every component's fields\n"
           "  --check-scenes    build every scene without a window and report wiring faults (empty required\n"
           "                    references, references out of the scene, controls with no listener, calls\n"
           "                    by names no class has, ambiguous control paths, objects switched on at start\n"
           "                    under objects switched off at start); exits 1 when it finds any\n"
           "  --help, -h        print this and exit\n";
}

std::vector<std::string> readSceneOverrides(Options& out) {
    if (out.sceneOverridesFile.empty()) return {};
    std::ifstream file(out.sceneOverridesFile, std::ios::binary);
    if (!file) return {"cannot read the scene overrides " + out.sceneOverridesFile};
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::string> errors;
    out.sceneOverrides = engine::SceneOverrides::parse(text, out.sceneOverridesFile, errors);
    return errors;
}

std::optional<std::string> parseCommandLine(const std::vector<std::string>& args, Options& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--frame-stats") {
            out.frameStats = true;
        } else if (a == "--help" || a == "-h") {
            out.showHelp = true;
        } else if (a == "--audit") {
            out.audit = true;
        } else if (a == "--audit-skip") {
            const std::string* v = value();
            if (!v) return "--audit-skip needs a rule name";
            out.audit = true;
            out.auditSkip.push_back(*v);
        } else if (a == "--explore") {
            const std::string* v = value();
            if (!v || !parseNumber(*v, out.exploreEpisodes) || out.exploreEpisodes < 1)
                return "--explore needs a number of episodes of 1 or more";
        } else if (a == "--playtest") {
            out.playtest = true;
        } else if (a == "--levels") {
            const std::string* v = value();
            if (!v || !parseChoice(*v, 1, game::playtest::kLevelCount, 1, out.playLevels))
                return "--levels needs levels from 1 to 10, e.g. 1-3,7, or all";
        } else if (a == "--ramps") {
            const std::string* v = value();
            if (!v || !parseChoice(*v, 0, game::playtest::kRampCount - 1, 0, out.playRamps))
                return "--ramps needs ramps from 0 to 2, or all";
        } else if (a == "--cars") {
            const std::string* v = value();
            if (!v || !parseChoice(*v, 0, game::state::kVehicleListingCount - 1, 0, out.playCars))
                return "--cars needs car numbers from 0 to 8, or all";
        } else if (a == "--drives") {
            const std::string* v = value();
            out.playDrives.clear();
            for (std::size_t at = 0; v && at <= v->size();) {
                const std::size_t comma = std::min(v->find(',', at), v->size());
                const auto kind = game::playtest::driveKindOfName(std::string_view(*v).substr(at, comma - at));
                if (!kind) return "--drives needs drives among good, throttle, nitro, late, coast, brake";
                out.playDrives.push_back(*kind);
                at = comma + 1;
            }
            if (out.playDrives.empty()) return "--drives needs drives among good, throttle, nitro, late, coast, brake";
        } else if (a == "--out") {
            const std::string* v = value();
            if (!v) return "--out needs a folder";
            out.outDir = *v;
        } else if (a == "--check-scenes") {
            out.checkScenes = true;
        } else if (a == "--dump-scene") {
            const std::string* v = value();
            if (!v) return a + " needs a scene name";
            out.dumpScene = *v;
        } else if (a == "--scene" || a == "--input" || a == "--data-dir" || a == "--resources-dir" ||
                   a == "--log-file" || a == "--scene-overrides") {
            const std::string* v = value();
            if (!v) return a + " needs a value";
            if (a == "--scene") out.scene = *v;
            else if (a == "--input") out.inputFile = *v;
            else if (a == "--data-dir") out.dataDir = *v;
            else if (a == "--resources-dir") out.resourcesDir = *v;
            else if (a == "--scene-overrides") out.sceneOverridesFile = *v;
            else out.logFile = *v;
        } else if (a == "--audio-out") {
            const std::string* v = value();
            if (!v || !isFileOfKind(*v, ".wav")) return "--audio-out needs a FILE.wav";
            out.audioOut = *v;
        } else if (a == "--frames") {
            const std::string* v = value();
            if (!v || !parseNumber(*v, out.frames) || out.frames < 0) return "--frames needs a whole number of 0 or more";
        } else if (a == "--dt") {
            const std::string* v = value();
            if (!v || !parseNumber(*v, out.dt) || !std::isfinite(out.dt) || out.dt <= 0.0 || out.dt > 1.0)
                return "--dt needs a frame time in seconds above 0 and at most 1";
        } else if (a == "--config-server") {
            const std::string* v = value();
            if (!v) return "--config-server needs a URL";
            if (auto problem = engine::net::checkConfigServerAddress(*v)) return "--config-server: " + *problem;
            out.configServer = *v;
        } else if (a == "--seed") {
            const std::string* v = value();
            std::uint32_t seed = 0;
            if (!v || !parseNumber(*v, seed)) return "--seed needs a whole number";
            out.seed = seed;
        } else if (a == "--device-clock") {
            const std::string* v = value();
            std::int64_t when = 0;
            if (!v || !parseNumber(*v, when) || when < 0) return "--device-clock needs a Unix time in seconds";
            out.deviceClock = when;
        } else if (a == "--clock-offset-hours") {
            const std::string* v = value();
            constexpr double kMaxHours = 24.0 * 365.0 * 100.0;
            if (!v || !parseNumber(*v, out.clockOffsetHours) || !std::isfinite(out.clockOffsetHours) ||
                std::abs(out.clockOffsetHours) > kMaxHours)
                return "--clock-offset-hours needs a number of hours within a hundred years";
        } else if (a == "--size") {
            const std::string* v = value();
            const auto x = v ? v->find('x') : std::string::npos;
            constexpr int kMinSide = 16, kMaxSide = 8192;
            if (x == std::string::npos || !parseNumber(v->substr(0, x), out.width) ||
                !parseNumber(v->substr(x + 1), out.height) || out.width < kMinSide || out.height < kMinSide ||
                out.width > kMaxSide || out.height > kMaxSide)
                return "--size needs WIDTHxHEIGHT, each from 16 to 8192 (1280x720)";
            out.isSizeSet = true;
        } else if (a == "--render") {
            const std::string* v = value();
            if (v && *v == "every-frame") out.render = RenderWhen::EveryFrame;
            else if (v && *v == "on-demand") out.render = RenderWhen::OnDemand;
            else return "--render needs every-frame or on-demand";
        } else if (a == "--screenshot") {
            const std::string* v = value();
            const auto colon = v ? v->find(':') : std::string::npos;
            ScreenshotRequest shot;
            std::string file = colon == std::string::npos ? std::string() : v->substr(colon + 1);
            if (colon == std::string::npos || !parseNumber(v->substr(0, colon), shot.frame) || shot.frame < 1 ||
                !isFileOfKind(file, ".png"))
                return "--screenshot needs FRAME:FILE.png, FRAME from 1";
            shot.file = std::move(file);
            out.screenshots.push_back(std::move(shot));
        } else {
            return "unknown argument '" + a + "'";
        }
    }
    if (out.playtest) {
        if (out.playLevels.empty()) parseChoice("all", 1, game::playtest::kLevelCount, 1, out.playLevels);
        if (out.playRamps.empty()) parseChoice("all", 0, game::playtest::kRampCount - 1, 0, out.playRamps);
        if (out.playDrives.empty())
            out.playDrives.assign(std::begin(game::playtest::kDriveKinds), std::end(game::playtest::kDriveKinds));
    }
    return std::nullopt;
}

} // namespace app
