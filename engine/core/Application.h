#pragma once
// What the game knows of the process it runs in: its folders, quitting, opening links, frame
// pacing and graphics settings, the screen, vibration and a seedable random source.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
public:
    Application(std::filesystem::path persistentDataPath, std::filesystem::path dataPath);

    /// Folder for files the game writes and keeps (created on first use).
    const std::filesystem::path& persistentDataPath() const;
    /// Folder of the installed, read-only data (resources/).
    const std::filesystem::path& dataPath() const { return m_dataPath; }

    void quit();
    bool isQuitRequested() const { return m_isQuitRequested; }
    /// Quits with a failing exit status (a scripted run that could not go on); the status of
    /// the first failure is kept.
    void quitWithFailure(int status = 1);
    /// 0 unless quitWithFailure was called.
    int exitStatus() const { return m_exitStatus; }

    /// Opens a link in the browser (or store). Only the allowed schemes are opened (http and
    /// https unless more are allowed); the browser is started directly, never through a shell.
    /// Returns false, with a log line, for anything refused.
    bool openURL(std::string_view url);
    void allowUrlScheme(std::string scheme) { m_allowedSchemes.insert(std::move(scheme)); }
    /// Every link opened in this run, in order (for tests and the headless log).
    const std::vector<std::string>& openedUrls() const { return m_openedUrls; }
    /// Where a desktop exists, links go to the desktop's opener (xdg-open, found on PATH), which is
    /// reaped when it ends; headless runs and tests only log and record them. With launching on,
    /// openURL returns false when the opener cannot be started.
    void setLaunchesBrowser(bool launches) { m_launchesBrowser = launches; }

    /// The device's date and time: the system clock moved by the clock offset. Everything the
    /// game dates (daily rewards, the rating timers) reads this, so a run can be started as if
    /// hours had passed.
    std::time_t wallClockNow() const {
        const std::time_t base =
            m_stoppedClock ? *m_stoppedClock : std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        return base + m_clockOffsetSeconds;
    }
    void setClockOffsetSeconds(std::int64_t seconds) { m_clockOffsetSeconds = seconds; }
    /// Holds the device clock at `when` (tests of exact moments); an empty value lets it run again.
    void stopWallClockAt(std::optional<std::time_t> when) { m_stoppedClock = when; }
    std::int64_t clockOffsetSeconds() const { return m_clockOffsetSeconds; }

    int targetFrameRate() const { return m_targetFrameRate; }
    void setTargetFrameRate(int fps) { m_targetFrameRate = fps; }
    int vSyncCount() const { return m_vSyncCount; }
    void setVSyncCount(int count) { m_vSyncCount = count < 0 ? 0 : (count > 4 ? 4 : count); }

    static constexpr int kQualityLevelCount = 6;
    int qualityLevel() const { return m_qualityLevel; }
    /// Levels 0 (fastest) to 5 (best); outside values are clamped.
    void setQualityLevel(int level);
    const std::vector<std::string>& qualityLevelNames() const { return m_qualityNames; }

    /// While the window is not focused the game clock stands still and the sound is muted; the
    /// game goes on where it was when the focus returns.
    bool isFocused() const { return m_isFocused; }
    void setFocused(bool focused) { m_isFocused = focused; }
    /// The window covers the screen (the window follows this at its next event pump).
    bool isFullscreen() const { return m_isFullscreen; }
    void setFullscreen(bool fullscreen) { m_isFullscreen = fullscreen; }

    int screenWidth() const { return m_screenWidth; }
    int screenHeight() const { return m_screenHeight; }
    void setScreenSize(int width, int height);

    /// A short rumble: the gamepad's where one is connected, otherwise a log line.
    void vibrate();
    void setVibrationHandler(std::function<bool()> handler) { m_vibrationHandler = std::move(handler); }

private:
    mutable bool m_isPersistentPathReady = false;
    std::filesystem::path m_persistentDataPath;
    std::filesystem::path m_dataPath;
    bool m_isQuitRequested = false;
    int m_exitStatus = 0;
    bool m_launchesBrowser = false;
    std::set<std::string, std::less<>> m_allowedSchemes{"http", "https"};
    std::vector<std::string> m_openedUrls;
    std::int64_t m_clockOffsetSeconds = 0;
    std::optional<std::time_t> m_stoppedClock;
    int m_targetFrameRate = -1;
    int m_vSyncCount = 1;
    int m_qualityLevel = 3;
    std::vector<std::string> m_qualityNames{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    bool m_isFocused = true;
    bool m_isFullscreen = false;
    int m_screenWidth = 1280;
    int m_screenHeight = 720;
    std::function<bool()> m_vibrationHandler;
};

/// Uniform random numbers; seeded from the command line in tests and replays.
class Random {
public:
    explicit Random(std::uint32_t seed) : m_generator(seed) {}
    void seed(std::uint32_t seed) { m_generator.seed(seed); }
    /// An integer from min up to but not including max; min when max <= min.
    int range(int min, int maxExclusive);
    /// A float from min to max, both included.
    float range(float min, float max);
    /// A float from 0 to 1.
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 m_generator;
};

/// Settings assets and other data loaded by resource name from the resources folder.
class Resources {
public:
    explicit Resources(std::filesystem::path root) : m_root(std::move(root)) {}
    /// The text of the resource `name` (tried as name.xml, name.txt, name.json, then name);
    /// nothing when it does not exist. Names cannot leave the resources folder.
    std::optional<std::string> loadText(std::string_view name) const;
    std::optional<std::filesystem::path> find(std::string_view name) const;
    const std::filesystem::path& root() const { return m_root; }

private:
    std::filesystem::path m_root;
};

} // namespace engine
