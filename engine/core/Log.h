#pragma once
// The debug log: plain text lines at three levels, sent to any number of sinks (stderr, a file,
// a capture that tests read back). Debug::log(...) joins its arguments the way a stream would
// print them, but only once some sink keeps lines of that level: below every sink's level a call
// costs one level check and formats nothing.
//
// Every line stays one line in every sink: control characters in it are written escaped ("\n",
// "\x1b"), so a value from a document, a server or a file name cannot start a line of its own.

#include <fmt/format.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    explicit LogSink(LogLevel lowestKept = LogLevel::Info) : m_lowestKept(lowestKept) {}
    virtual ~LogSink() = default;
    virtual void write(const LogEntry& entry) = 0;
    /// Lines below this level are neither formatted for this sink nor written to it.
    LogLevel lowestKept() const { return m_lowestKept; }

private:
    LogLevel m_lowestKept;
};

/// Keeps every line for tests; `contains` and `count` answer the usual questions.
class LogCapture : public LogSink {
public:
    explicit LogCapture(LogLevel lowestKept = LogLevel::Info) : LogSink(lowestKept) {}
    void write(const LogEntry& entry) override { m_entries.push_back(entry); }
    const std::vector<LogEntry>& entries() const { return m_entries; }
    bool contains(std::string_view text, LogLevel level) const;
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    /// Lines equal to text, exactly.
    int countExact(std::string_view text) const;
    void clear() { m_entries.clear(); }

private:
    std::vector<LogEntry> m_entries;
};

class Log {
public:
    /// Whether any sink keeps lines of `level`: cheap, and asked before anything is formatted.
    bool keeps(LogLevel level) const {
        return static_cast<int>(level) >= m_lowestKept.load(std::memory_order_relaxed);
    }
    /// Writes one line to every sink that keeps its level, control characters escaped.
    void write(LogLevel level, std::string_view text);
    void addSink(std::shared_ptr<LogSink> sink);
    void removeSink(const std::shared_ptr<LogSink>& sink);
    /// Lines to stderr: info as they are, warnings and errors with a prefix. By default the
    /// console shows warnings and errors only.
    void addStderrSink(LogLevel lowestKept = LogLevel::Warning);
    /// Appends every line with its level to a file; returns false (and logs why) when it cannot open it.
    bool addFileSink(const std::string& path);

private:
    void updateLowestKept();

    // Web requests finish on worker threads; everything else logs from the main thread.
    std::mutex m_mutex;
    std::vector<std::shared_ptr<LogSink>> m_sinks;
    // The least severe level any sink keeps; above Error while there is no sink.
    std::atomic<int> m_lowestKept{static_cast<int>(LogLevel::Error) + 1};
};

/// The text as one line: control characters (C0, DEL, C1, and the Unicode line and paragraph
/// separators) written as escapes; any other text comes back unchanged.
std::string escapeControlCharacters(std::string_view text);

namespace logtext {

template <class>
inline constexpr bool kUnsupported = false;

/// Appends one value the way a default-formatted stream prints it: bools and chars as a stream
/// writes them, floating point numbers with six significant digits, paths quoted.
template <class T>
void append(fmt::memory_buffer& out, const T& value) {
    using V = std::decay_t<T>;
    auto to = std::back_inserter(out);
    if constexpr (std::is_same_v<V, bool>) {
        out.push_back(value ? '1' : '0');
    } else if constexpr (std::is_same_v<V, char> || std::is_same_v<V, signed char> ||
                         std::is_same_v<V, unsigned char>) {
        out.push_back(static_cast<char>(value));
    } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
        const char* text = value;
        if (text) out.append(text, text + std::strlen(text));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        const std::string_view text = value;
        out.append(text.data(), text.data() + text.size());
    } else if constexpr (std::is_same_v<V, std::filesystem::path>) {
        out.push_back('"');
        for (char c : value.native()) {
            if (c == '"' || c == '\\') out.push_back('\\');
            out.push_back(c);
        }
        out.push_back('"');
    } else if constexpr (std::is_enum_v<V>) {
        fmt::format_to(to, "{}", static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_integral_v<V>) {
        fmt::format_to(to, "{}", value);
    } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
        fmt::format_to(to, "{:g}", static_cast<double>(value));
    } else if constexpr (std::is_same_v<V, long double>) {
        fmt::format_to(to, "{:g}", value);
    } else if constexpr (std::is_pointer_v<V>) {
        if (value) fmt::format_to(to, "{}", static_cast<const void*>(value));
        else out.push_back('0');
    } else if constexpr (fmt::is_formattable<V>::value) {
        fmt::format_to(to, "{}", value);
    } else {
        static_assert(kUnsupported<V>, "a log argument needs a text, a number, a flag, a path or an fmt::formatter");
    }
}

} // namespace logtext

/// Joins the arguments as a stream would print them.
template <class... Args>
std::string concat(const Args&... args) {
    fmt::memory_buffer out;
    (logtext::append(out, args), ...);
    return fmt::to_string(out);
}

/// The engine's debug log, for the game's code: Debug::log("unlocked level ", count).
struct Debug {
    template <class... Args>
    static void log(const Args&... args) { logAt(LogLevel::Info, args...); }
    template <class... Args>
    static void logWarning(const Args&... args) { logAt(LogLevel::Warning, args...); }
    template <class... Args>
    static void logError(const Args&... args) { logAt(LogLevel::Error, args...); }

    /// The arguments are joined only when some sink keeps `level`.
    template <class... Args>
    static void logAt(LogLevel level, const Args&... args) {
        if (!keeps(level)) return;
        fmt::memory_buffer out;
        (logtext::append(out, args), ...);
        write(level, std::string_view(out.data(), out.size()));
    }
    /// Whether a line of `level` would be kept by the current engine's log (without an engine,
    /// lines go to stderr, which keeps warnings and errors).
    static bool keeps(LogLevel level);
    static void write(LogLevel level, std::string_view text);
};

} // namespace engine
