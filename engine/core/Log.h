#pragma once
// The debug log: plain text lines at three levels, sent to any number of sinks (stderr, a file,
// a capture that tests read back). Debug::log(...) joins its arguments the way a stream would.

#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogEntry& entry) = 0;
};

/// Keeps every line for tests; `contains` and `count` answer the usual questions.
class LogCapture : public LogSink {
public:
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
    void write(LogLevel level, std::string text);
    void addSink(std::shared_ptr<LogSink> sink);
    void removeSink(const std::shared_ptr<LogSink>& sink);
    /// Lines to stderr: info as they are, warnings and errors with a prefix.
    void addStderrSink();
    /// Appends lines with their level to a file; returns false (and logs why) when it cannot open it.
    bool addFileSink(const std::string& path);

private:
    // Web requests finish on worker threads; everything else logs from the main thread.
    std::mutex m_mutex;
    std::vector<std::shared_ptr<LogSink>> m_sinks;
};

/// Joins the arguments as a stream would print them.
template <class... Args>
std::string concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

/// The engine's debug log, for the game's code: Debug::log("unlocked level ", count).
struct Debug {
    template <class... Args>
    static void log(const Args&... args) { write(LogLevel::Info, concat(args...)); }
    template <class... Args>
    static void logWarning(const Args&... args) { write(LogLevel::Warning, concat(args...)); }
    template <class... Args>
    static void logError(const Args&... args) { write(LogLevel::Error, concat(args...)); }
    static void write(LogLevel level, std::string text);
};

} // namespace engine
