#pragma once
// Keyboard, mouse and the named axes, sampled once at the start of every frame. The state comes
// from a live device (the window feeds events) or from a scripted timeline (headless runs and
// tests), through the same calls, so a replayed drive sees exactly what a player's would.

#include "Log.h"

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class KeyCode : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Escape, Return, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

/// "space", "escape", "a", "up", "left shift", "f1" ... ; KeyCode::None when unknown.
KeyCode keyFromName(std::string_view name);
std::string_view keyName(KeyCode key);

class Input {
public:
    static constexpr int kMouseButtons = 3;
    /// The device back key of a phone arrives as Escape.
    static constexpr KeyCode kBackKey = KeyCode::Escape;

    bool getKey(KeyCode key) const { return m_held[index(key)]; }
    bool getKeyDown(KeyCode key) const { return m_down[index(key)]; }
    bool getKeyUp(KeyCode key) const { return m_up[index(key)]; }
    bool getKey(std::string_view name) const { return getKey(keyFromName(name)); }
    bool getKeyDown(std::string_view name) const { return getKeyDown(keyFromName(name)); }
    bool getKeyUp(std::string_view name) const { return getKeyUp(keyFromName(name)); }
    bool anyKeyDown() const;

    bool getMouseButton(int button) const { return validButton(button) && m_mouseHeld[button]; }
    bool getMouseButtonDown(int button) const { return validButton(button) && m_mouseDown[button]; }
    bool getMouseButtonUp(int button) const { return validButton(button) && m_mouseUp[button]; }
    /// Pixels from the window's top-left corner.
    glm::vec2 mousePosition() const { return m_mousePosition; }

    /// A finger on a touch screen, held this frame: its device's id and where it is (pixels from
    /// the window's top-left corner). The first finger also moves and presses the mouse, as on
    /// a phone; these are every finger, so controls held together (GAS while steering) work.
    struct Touch {
        std::int64_t id = 0;
        glm::vec2 position{0.0f};
    };
    const std::vector<Touch>& touches() const { return m_touches; }

    /// "Mouse X", "Mouse Y" (movement this frame), "Mouse ScrollWheel", and the smoothed
    /// "Horizontal" and "Vertical" (arrows and WASD), each from -1 to 1. Unknown names read 0.
    float getAxis(std::string_view name) const;
    /// The same without smoothing: -1, 0 or 1 for the key axes.
    float getAxisRaw(std::string_view name) const;

    // Device side: what happened since the last frame. The window and the timeline call these.
    void pressKey(KeyCode key);
    void releaseKey(KeyCode key);
    void moveMouse(glm::vec2 position);
    void pressMouse(int button);
    void releaseMouse(int button);
    void scroll(float delta);
    /// A finger touched or moved (`id` as the device numbers it), or left the screen.
    void holdTouch(std::int64_t id, glm::vec2 position);
    void releaseTouch(std::int64_t id);
    void releaseTouches();
    /// Sets a named axis to a fixed value until cleared (a gamepad stick, a scripted steer).
    void setAxisOverride(const std::string& name, std::optional<float> value);

private:
    friend class Engine;
    /// Turns the events since the last frame into this frame's state.
    void beginFrame(double unscaledDelta);

    static int index(KeyCode key) {
        int i = static_cast<int>(key);
        return (i > 0 && i < static_cast<int>(KeyCode::Count)) ? i : 0;
    }
    static bool validButton(int b) { return b >= 0 && b < kMouseButtons; }
    float keyAxisRaw(KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) const;

    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    std::array<bool, kKeys> m_held{}, m_down{}, m_up{};
    // Presses and releases since the last frame; a press and release in one frame still shows a down.
    std::array<bool, kKeys> m_pendingHeld{}, m_pendingPressed{}, m_pendingReleased{};
    std::array<bool, kMouseButtons> m_mouseHeld{}, m_mouseDown{}, m_mouseUp{};
    std::array<bool, kMouseButtons> m_pendingMouseHeld{}, m_pendingMousePressed{}, m_pendingMouseReleased{};
    glm::vec2 m_mousePosition{0.0f}, m_pendingMousePosition{0.0f}, m_mouseDelta{0.0f};
    float m_scroll = 0.0f, m_pendingScroll = 0.0f;
    float m_horizontal = 0.0f, m_vertical = 0.0f;
    std::map<std::string, float, std::less<>> m_axisOverrides;
    std::vector<Touch> m_touches, m_pendingTouches;
};

/// What "waitfor" reads from the log: the lines written since the last timeline command.
class LogLineWatch : public LogSink {
public:
    LogLineWatch() : LogSink(LogLevel::Info) {}
    void write(const LogEntry& entry) override { m_lines.push_back(entry.text); }
    bool contains(std::string_view text) const;
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
};

/// A scripted input timeline: one command per line, "FRAME COMMAND ARGS...", '#' starts a comment.
/// Built-in commands: "key down|up NAME", "mouse X Y", "mouse down|up BUTTON", "scroll D",
/// "axis NAME VALUE|off", and "waitfor TEXT [FRAMES]": the timeline holds there until TEXT shows
/// (a UI text or a log line since the command before; TEXT may be in double quotes) and every
/// later command moves back by the frames it held; after FRAMES (600 unless given) frames the
/// run ends with a failure. Other subsystems add their own (a UI click by object name, say).
class InputTimeline {
public:
    using Command = std::function<void(const std::vector<std::string>& args)>;
    /// Whether TEXT shows now, for "waitfor".
    using TextProbe = std::function<bool(std::string_view text)>;
    static constexpr int kDefaultWaitFrames = 600;

    /// The longest line and the largest file read: a timeline is a script written by hand or by a
    /// tool, never megabytes on one line.
    static constexpr std::size_t kMaxLineChars = 4096;
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

    /// Parses the text; returns an error text naming the line when it is malformed or too long.
    std::optional<std::string> parse(std::string_view text);
    /// Reads a regular file of at most kMaxFileBytes and parses it.
    std::optional<std::string> load(const std::string& path);
    void add(std::int64_t frame, std::vector<std::string> words);

    /// Runs the commands due at `frame` against `input` and the extra command table. A
    /// "waitfor" asks `probe`; it returns false when a wait ran out (the run should end).
    bool apply(std::int64_t frame, Input& input, const std::unordered_map<std::string, Command>& extra,
               const TextProbe& probe = {});
    bool empty() const { return m_events.empty(); }
    std::int64_t lastFrame() const { return m_events.empty() ? 0 : m_events.rbegin()->first; }
    /// Commands run so far (waits aside).
    std::int64_t commandsRun() const { return m_commandsRun; }
    /// Frames the timeline has held so far at its "waitfor" commands.
    std::int64_t heldFrames() const { return m_heldFrames; }
    bool hasWaits() const { return m_hasWaits; }
    /// Every command as "FRAME WORDS..." lines, as parse reads them.
    std::string text() const;
    /// The log lines "waitfor" reads: the owner of the log attaches it (empty without waits).
    std::shared_ptr<LogSink> logWatch() const { return m_logWatch; }

private:
    void runCommand(std::int64_t frame, const std::vector<std::string>& w, Input& input,
                    const std::unordered_map<std::string, Command>& extra) const;

    std::multimap<std::int64_t, std::vector<std::string>> m_events;
    // Where the replay stands: the next command, frames held, and when the current wait began.
    std::multimap<std::int64_t, std::vector<std::string>>::const_iterator m_next;
    bool m_isStarted = false;
    bool m_hasWaits = false;
    std::int64_t m_heldFrames = 0;
    std::int64_t m_commandsRun = 0;
    std::optional<std::int64_t> m_waitStart;
    std::shared_ptr<LogLineWatch> m_logWatch;
};


} // namespace engine
