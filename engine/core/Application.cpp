#include "Application.h"

#include "Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace engine {

Application::Application(std::filesystem::path persistentDataPath, std::filesystem::path dataPath)
    : m_persistentDataPath(std::move(persistentDataPath)), m_dataPath(std::move(dataPath)) {}

const std::filesystem::path& Application::persistentDataPath() const {
    if (!m_isPersistentPathReady) {
        std::error_code ec;
        std::filesystem::create_directories(m_persistentDataPath, ec);
        if (ec) Debug::logError("cannot create the data folder ", m_persistentDataPath.string(), ": ", ec.message());
        // Set even after a failure, so the folder is tried once and the error logged once; the
        // path is returned either way.
        m_isPersistentPathReady = true;
    }
    return m_persistentDataPath;
}

void Application::quit() {
    if (!m_isQuitRequested) Debug::log("Application quit requested");
    m_isQuitRequested = true;
}

void Application::quitWithFailure(int status) {
    if (m_exitStatus == 0) m_exitStatus = status == 0 ? 1 : status;
    quit();
}

bool Application::openURL(std::string_view url) {
    auto colon = url.find(':');
    bool hasControl = std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x21 || c == 0x7f; });
    std::string scheme(url.substr(0, colon == std::string_view::npos ? 0 : colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (colon == std::string_view::npos || hasControl || url.size() > 4096 || !m_allowedSchemes.contains(scheme)) {
        Debug::logWarning("OpenURL refused: '", url.substr(0, 200), "' is not a link the game opens");
        return false;
    }
    std::string link(url);
    m_openedUrls.push_back(link);
    Debug::log("OpenURL: ", link);
    if (!m_launchesBrowser) return true;
#ifdef __EMSCRIPTEN__
    // In the page the link opens in a tab of its own, never in place of the game.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, link.c_str());
    return true;
#else

    // Started directly with an argument vector: the link is never read by a shell.
    std::vector<char*> argv{const_cast<char*>("xdg-open"), link.data(), nullptr};
    pid_t pid = 0;
    if (int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ); error != 0) {
        Debug::logWarning("OpenURL: could not start the desktop's link opener (xdg-open): ", std::strerror(error));
        return false;
    }
    // The opener may hand the link over and exit at once, or stay until the browser closes: it is
    // waited for off the main thread, so no zombie stays behind and no frame waits for it.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

void Application::setQualityLevel(int level) {
    m_qualityLevel = std::clamp(level, 0, kQualityLevelCount - 1);
}

void Application::setScreenSize(int width, int height) {
    m_screenWidth = std::max(1, width);
    m_screenHeight = std::max(1, height);
}

void Application::vibrate() {
    if (m_vibrationHandler && m_vibrationHandler()) return;
    Debug::log("Vibrate");
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both ends, hence the - 1: range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(m_generator);
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    // This distribution leaves out its upper end, so the end is moved one float up to make max
    // reachable; the min below cuts off anything past it.
    float v = std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(m_generator);
    return std::min(v, max);
}

std::optional<std::filesystem::path> Resources::find(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    std::filesystem::path relative{std::string(name)};
    if (relative.is_absolute()) return std::nullopt;
    // Whole path parts are compared, so "a/../b" is refused but "a..b" is not.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    for (const char* ext : {".xml", ".txt", ".json", ""}) {
        std::filesystem::path candidate = m_root / relative;
        // Appended, not replaced: "a.json" is tried as a.json.xml, a.json.txt and a.json.json
        // before a.json itself.
        candidate += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view name) const {
    auto path = find(name);
    if (!path) return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    // An empty file gives an empty string, not an empty optional.
    return text.str();
}

} // namespace engine
