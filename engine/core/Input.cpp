#include "Input.h"

#include "Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

struct KeyNameEntry {
    std::string_view name;
    KeyCode key;
};

// Names are in lower case because keyFromName lowers its input before comparing. The table is
// built once, on first use, and its views point at string literals, so they stay valid.
const std::vector<KeyNameEntry>& keyNames() {
    static const std::vector<KeyNameEntry> table = [] {
        std::vector<KeyNameEntry> t;
        static const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                        "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
        // Counts on the letters being consecutive in KeyCode: "c" has i = 2 and becomes A + 2,
        // which is C. The digits and function keys depend on the same layout.
        for (int i = 0; i < 26; ++i) t.push_back({letters[i], static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i)});
        static const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        for (int i = 0; i < 10; ++i)
            t.push_back({digits[i], static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i)});
        t.insert(t.end(), {{"space", KeyCode::Space},         {"escape", KeyCode::Escape},
                           {"return", KeyCode::Return},       {"tab", KeyCode::Tab},
                           {"backspace", KeyCode::Backspace}, {"delete", KeyCode::Delete},
                           {"insert", KeyCode::Insert},       {"home", KeyCode::Home},
                           {"end", KeyCode::End},             {"page up", KeyCode::PageUp},
                           {"page down", KeyCode::PageDown},  {"up", KeyCode::UpArrow},
                           {"down", KeyCode::DownArrow},      {"left", KeyCode::LeftArrow},
                           {"right", KeyCode::RightArrow},    {"left shift", KeyCode::LeftShift},
                           {"right shift", KeyCode::RightShift}, {"left ctrl", KeyCode::LeftControl},
                           {"right ctrl", KeyCode::RightControl}, {"left alt", KeyCode::LeftAlt},
                           {"right alt", KeyCode::RightAlt}});
        static const char* fkeys[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
        for (int i = 0; i < 12; ++i) t.push_back({fkeys[i], static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i)});
        return t;
    }();
    return table;
}

// Keyboard axes move towards their target at this many units a second, as players expect of a
// digital stick: quick, but not a jump.
constexpr float kAxisSensitivity = 3.0f;
// Mouse movement in pixels is scaled to the small numbers camera code is tuned for.
constexpr float kMouseAxisScale = 0.1f;

float moveTowards(float current, float target, float maxStep) {
    if (std::fabs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}

} // namespace

KeyCode keyFromName(std::string_view name) {
    std::string lower(name);
    // The unsigned char parameter matters: std::tolower is undefined for most negative values,
    // which a plain char may hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& e : keyNames())
        if (e.name == lower) return e.key;
    return KeyCode::None;
}

std::string_view keyName(KeyCode key) {
    for (const auto& e : keyNames())
        if (e.key == key) return e.name;
    return "none";
}

bool Input::anyKeyDown() const {
    // Slot 0 stands for None and for codes out of range, so the search starts at 1.
    return std::any_of(m_down.begin() + 1, m_down.end(), [](bool b) { return b; }) ||
           std::any_of(m_mouseDown.begin(), m_mouseDown.end(), [](bool b) { return b; });
}

void Input::pressKey(KeyCode key) {
    // index() gives 0 for None and for a code out of range; such a key is dropped here.
    int i = index(key);
    if (i == 0) return;
    m_pendingHeld[i] = true;
    m_pendingPressed[i] = true;
}

// Leaves m_pendingPressed alone, so a tap that starts and ends between two frames reaches
// beginFrame as both a press and a release.
void Input::releaseKey(KeyCode key) {
    int i = index(key);
    if (i == 0) return;
    m_pendingHeld[i] = false;
    m_pendingReleased[i] = true;
}

void Input::moveMouse(glm::vec2 position) { m_pendingMousePosition = position; }

void Input::pressMouse(int button) {
    if (!validButton(button)) return;
    m_pendingMouseHeld[button] = true;
    m_pendingMousePressed[button] = true;
}

void Input::releaseMouse(int button) {
    if (!validButton(button)) return;
    m_pendingMouseHeld[button] = false;
    m_pendingMouseReleased[button] = true;
}

// Adds up, so two events of 1 between frames read as 2, whereas moveMouse keeps just the last
// position.
void Input::scroll(float delta) { m_pendingScroll += delta; }

void Input::holdTouch(std::int64_t id, glm::vec2 position) {
    auto it = std::find_if(m_pendingTouches.begin(), m_pendingTouches.end(), [id](const Touch& t) { return t.id == id; });
    if (it == m_pendingTouches.end()) m_pendingTouches.push_back({id, position});
    else it->position = position;
}

void Input::releaseTouch(std::int64_t id) {
    std::erase_if(m_pendingTouches, [id](const Touch& t) { return t.id == id; });
}

void Input::releaseTouches() { m_pendingTouches.clear(); }

// Takes any name, even one getAxisRaw does not otherwise know. Values are clamped, so 1.5 is
// stored as 1.
void Input::setAxisOverride(const std::string& name, std::optional<float> value) {
    if (value) {
        m_axisOverrides[name] = std::clamp(*value, -1.0f, 1.0f);
    } else {
        m_axisOverrides.erase(name);
    }
}

void Input::beginFrame(double unscaledDelta) {
    for (int i = 1; i < kKeys; ++i) {
        bool wasHeld = m_held[i];
        m_down[i] = m_pendingPressed[i] && !wasHeld;
        m_up[i] = m_pendingReleased[i] && (wasHeld || m_pendingPressed[i]);
        m_held[i] = m_pendingHeld[i];
        m_pendingPressed[i] = m_pendingReleased[i] = false;
    }
    for (int b = 0; b < kMouseButtons; ++b) {
        bool wasHeld = m_mouseHeld[b];
        m_mouseDown[b] = m_pendingMousePressed[b] && !wasHeld;
        m_mouseUp[b] = m_pendingMouseReleased[b] && (wasHeld || m_pendingMousePressed[b]);
        m_mouseHeld[b] = m_pendingMouseHeld[b];
        m_pendingMousePressed[b] = m_pendingMouseReleased[b] = false;
    }
    m_mouseDelta = m_pendingMousePosition - m_mousePosition;
    m_mousePosition = m_pendingMousePosition;
    m_scroll = m_pendingScroll;
    m_pendingScroll = 0.0f;
    m_touches = m_pendingTouches;

    float step = kAxisSensitivity * static_cast<float>(unscaledDelta);
    float h = getAxisRaw("Horizontal"), v = getAxisRaw("Vertical");
    // Reversing snaps through zero instead of drifting across it.
    if (h != 0.0f && h * m_horizontal < 0.0f) m_horizontal = 0.0f;
    if (v != 0.0f && v * m_vertical < 0.0f) m_vertical = 0.0f;
    m_horizontal = moveTowards(m_horizontal, h, step);
    m_vertical = moveTowards(m_vertical, v, step);
}

// Opposite keys cancel out to 0, and two keys for the same direction count once.
float Input::keyAxisRaw(KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) const {
    float value = 0.0f;
    if (getKey(negA) || getKey(negB)) value -= 1.0f;
    if (getKey(posA) || getKey(posB)) value += 1.0f;
    return value;
}

float Input::getAxisRaw(std::string_view name) const {
    // An override wins over the built-in sources. The map's std::less<> comparator allows this
    // lookup by string_view without building a string.
    if (auto it = m_axisOverrides.find(name); it != m_axisOverrides.end()) return it->second;
    if (name == "Horizontal") return keyAxisRaw(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    if (name == "Vertical") return keyAxisRaw(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    if (name == "Mouse X") return m_mouseDelta.x * kMouseAxisScale;
    // Screen y grows downwards; the axis grows upwards, as a camera's pitch wants it.
    if (name == "Mouse Y") return -m_mouseDelta.y * kMouseAxisScale;
    if (name == "Mouse ScrollWheel") return m_scroll;
    return 0.0f;
}

float Input::getAxis(std::string_view name) const {
    // An overridden axis skips the smoothing. Meanwhile beginFrame keeps moving m_horizontal and
    // m_vertical towards the override, so once it is cleared the axis carries on from there.
    if (m_axisOverrides.find(name) == m_axisOverrides.end()) {
        if (name == "Horizontal") return m_horizontal;
        if (name == "Vertical") return m_vertical;
    }
    return getAxisRaw(name);
}

// ---------------------------------------------------------------------------------------------
// Scripted timeline

namespace {

std::optional<float> parseFloat(const std::string& s) {
    float v = 0.0f;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word has to be a number: "1.5x" stops short of the end and is refused. from_chars
    // also accepts "inf" and "nan", hence the isfinite test.
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> parseInt(const std::string& s) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Key names may hold a blank ("left shift"): everything after the verb is the name.
std::string joinFrom(const std::vector<std::string>& words, std::size_t first) {
    std::string out;
    for (std::size_t i = first; i < words.size(); ++i) {
        if (!out.empty()) out += ' ';
        out += words[i];
    }
    return out;
}

} // namespace

std::string InputTimeline::text() const {
    std::string out;
    for (const auto& [frame, words] : m_events) out += std::to_string(frame) + " " + joinFrom(words, 0) + "\n";
    return out;
}

bool LogLineWatch::contains(std::string_view text) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

namespace {

struct WaitFor {
    std::string text;
    int frames = InputTimeline::kDefaultWaitFrames;
};

/// "waitfor TEXT [FRAMES]", TEXT bare or in double quotes.
std::optional<WaitFor> parseWaitFor(const std::vector<std::string>& w) {
    std::vector<std::string> args(w.begin() + 1, w.end());
    WaitFor out;
    if (args.size() >= 2) {
        if (auto frames = parseInt(args.back()); frames && *frames > 0) {
            out.frames = *frames;
            args.pop_back();
        }
    }
    out.text = joinFrom(args, 0);
    if (out.text.size() >= 2 && out.text.front() == '"' && out.text.back() == '"')
        out.text = out.text.substr(1, out.text.size() - 2);
    if (out.text.empty()) return std::nullopt;
    return out;
}

} // namespace

bool InputTimeline::apply(std::int64_t frame, Input& input, const std::unordered_map<std::string, Command>& extra,
                          const TextProbe& probe) {
    const std::int64_t timelineFrame = frame - m_heldFrames;
    if (!m_isStarted) {
        // Commands of frames that passed before the timeline was set are not run.
        m_next = m_events.lower_bound(timelineFrame);
        m_isStarted = true;
    }
    while (m_next != m_events.end() && m_next->first <= timelineFrame) {
        const auto& w = m_next->second;
        if (w[0] != "waitfor") {
            runCommand(frame, w, input, extra);
            ++m_commandsRun;
            if (m_logWatch) m_logWatch->clear();
            ++m_next;
            continue;
        }
        const auto wait = parseWaitFor(w);
        if (!wait) {
            Debug::logWarning("input timeline: frame ", frame, ": expected 'waitfor TEXT [FRAMES]'");
            ++m_next;
            continue;
        }
        if (!m_waitStart) m_waitStart = frame;
        if ((m_logWatch && m_logWatch->contains(wait->text)) || (probe && probe(wait->text))) {
            Debug::log("input timeline: frame ", frame, ": '", wait->text, "' shows after ", frame - *m_waitStart,
                       " frames");
            m_waitStart.reset();
            if (m_logWatch) m_logWatch->clear();
            ++m_next;
            continue;
        }
        if (frame - *m_waitStart >= wait->frames) {
            Debug::logError("input timeline: frame ", frame, ": waited ", wait->frames, " frames for '", wait->text,
                            "'; it never showed, so the run ends here");
            m_waitStart.reset();
            m_next = m_events.end();
            return false;
        }
        // Held: this frame runs nothing more of the timeline, and what comes later moves back a frame.
        ++m_heldFrames;
        return true;
    }
    return true;
}

void InputTimeline::runCommand(std::int64_t frame, const std::vector<std::string>& w, Input& input,
                               const std::unordered_map<std::string, Command>& extra) const {
    const std::string& verb = w[0];
    bool ok = true;
    if (verb == "key" && w.size() >= 3 && (w[1] == "down" || w[1] == "up")) {
        KeyCode key = keyFromName(joinFrom(w, 2));
        ok = key != KeyCode::None;
        if (ok) (w[1] == "down") ? input.pressKey(key) : input.releaseKey(key);
    } else if (verb == "mouse" && w.size() == 3 && (w[1] == "down" || w[1] == "up")) {
        auto button = parseInt(w[2]);
        ok = button.has_value();
        if (ok) (w[1] == "down") ? input.pressMouse(*button) : input.releaseMouse(*button);
    } else if (verb == "mouse" && w.size() == 3) {
        auto x = parseFloat(w[1]), y = parseFloat(w[2]);
        ok = x && y;
        if (ok) input.moveMouse({*x, *y});
    } else if (verb == "scroll" && w.size() == 2) {
        auto d = parseFloat(w[1]);
        ok = d.has_value();
        if (ok) input.scroll(*d);
    } else if (verb == "axis" && w.size() >= 3) {
        std::string name = joinFrom(std::vector<std::string>(w.begin(), w.end() - 1), 1);
        if (w.back() == "off") {
            input.setAxisOverride(name, std::nullopt);
        } else {
            auto v = parseFloat(w.back());
            ok = v.has_value();
            if (ok) input.setAxisOverride(name, *v);
        }
    } else if (auto cmd = extra.find(verb); cmd != extra.end()) {
        cmd->second(std::vector<std::string>(w.begin() + 1, w.end()));
    } else {
        ok = false;
    }
    if (!ok) Debug::logWarning("input timeline: frame ", frame, ": cannot apply '", joinFrom(w, 0), "'");
}

} // namespace engine
