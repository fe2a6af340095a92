/*
 * Escapes each message once, then hands it under a lock to the sinks whose lowest level admits it.
 * The lowest level wanted by the sinks is cached in m_lowestKept and refreshed whenever a sink is
 * added or removed. Debug forwards to the current engine's log; with no engine, warnings and
 * errors go straight to stderr and lesser messages are dropped.
 */
#include "Log.h"

#include "Engine.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace engine {

namespace {

const char* prefixFor(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}

void printToStderr(LogLevel level, std::string_view text) {
    // The precision argument bounds the print, because a string_view need not end in a null.
    std::fprintf(stderr, "%s%.*s\n", prefixFor(level), static_cast<int>(text.size()), text.data());
}

class StderrSink : public LogSink {
public:
    using LogSink::LogSink;
    void write(const LogEntry& entry) override { printToStderr(entry.level, entry.text); }
};

class FileSink : public LogSink {
public:
    explicit FileSink(std::ofstream file) : m_file(std::move(file)) {}
    void write(const LogEntry& entry) override {
        // Indexed by the level's numeric value, so the order must match LogLevel.
        static const char* names[] = {"info", "warning", "error"};
        m_file << names[static_cast<int>(entry.level)] << ' ' << entry.text << '\n';
        // Flushed after each entry, so lines already written are not left in the stream's buffer
        // if the run ends abruptly.
        m_file.flush();
    }

private:
    std::ofstream m_file;
};

// Bytes 0x00-0x1f and 0x7f, and the UTF-8 forms of U+0080-U+009F, U+2028 and U+2029: what a
// terminal, an editor or a log viewer may take for the end of a line or a command.
std::size_t controlLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = byte(at);
    if (c < 0x20 || c == 0x7f) return 1;
    // Length checks come before the byte reads, so a sequence cut off at the end of the text is
    // not read past and counts as ordinary text.
    if (c == 0xc2 && at + 1 < text.size() && byte(at + 1) >= 0x80 && byte(at + 1) <= 0x9f) return 2;
    if (c == 0xe2 && at + 2 < text.size() && byte(at + 1) == 0x80 && (byte(at + 2) == 0xa8 || byte(at + 2) == 0xa9))
        return 3;
    return 0;
}

void appendEscape(std::string& out, std::string_view control) {
    const auto c = static_cast<unsigned char>(control[0]);
    if (control.size() == 1) {
        switch (c) {
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default: fmt::format_to(std::back_inserter(out), "\\x{:02x}", c); return;
        }
    }
    // In the two-byte form the second byte equals the code point: c2 85 is U+0085. In the
    // three-byte form e2 80 a8 gives 0x2000 + 0xa8 - 0x80 = 0x2028.
    const unsigned code = control.size() == 2 ? static_cast<unsigned char>(control[1])
                                              : 0x2000u + static_cast<unsigned char>(control[2]) - 0x80u;
    fmt::format_to(std::back_inserter(out), "\\u{:04x}", code);
}

} // namespace

std::string escapeControlCharacters(std::string_view text) {
    // Finds the clean prefix first, so text without control characters is copied in one go.
    std::size_t i = 0;
    while (i < text.size() && controlLength(text, i) == 0) ++i;
    std::string out(text.substr(0, i));
    if (i == text.size()) return out;
    out.reserve(text.size() + 8);
    while (i < text.size()) {
        if (const std::size_t n = controlLength(text, i)) {
            appendEscape(out, text.substr(i, n));
            i += n;
        } else {
            out += text[i++];
        }
    }
    return out;
}

bool LogCapture::contains(std::string_view text, LogLevel level) const {
    for (const auto& e : m_entries)
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (const auto& e : m_entries)
        if (e.text.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::countExact(std::string_view text) const {
    int n = 0;
    for (const auto& e : m_entries)
        if (e.text == text) ++n;
    return n;
}

void Log::write(LogLevel level, std::string_view text) {
    // Tested before escaping and locking, so a message no sink wants costs little.
    if (!keeps(level)) return;
    LogEntry entry{level, escapeControlCharacters(text)};
    std::lock_guard lock(m_mutex);
    for (auto& sink : m_sinks)
        if (level >= sink->lowestKept()) sink->write(entry);
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(m_mutex);
    m_sinks.push_back(std::move(sink));
    updateLowestKept();
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(m_mutex);
    std::erase(m_sinks, sink);
    updateLowestKept();
}

// Callers hold m_mutex, as this walks m_sinks. With no sinks the result stays one above Error, a
// threshold no level reaches.
void Log::updateLowestKept() {
    int lowest = static_cast<int>(LogLevel::Error) + 1;
    for (const auto& sink : m_sinks) lowest = std::min(lowest, static_cast<int>(sink->lowestKept()));
    m_lowestKept.store(lowest, std::memory_order_relaxed);
}

void Log::addStderrSink(LogLevel lowestKept) { addSink(std::make_shared<StderrSink>(lowestKept)); }

bool Log::addFileSink(const std::string& path) {
    // Append mode keeps what earlier runs wrote to the same file.
    std::ofstream file(path, std::ios::app);
    if (!file) {
        // Reaches just the sinks added before this call.
        Log::write(LogLevel::Error, "log: cannot open log file " + path);
        return false;
    }
    addSink(std::make_shared<FileSink>(std::move(file)));
    return true;
}

bool Debug::keeps(LogLevel level) {
    if (Engine* e = Engine::currentOrNull()) return e->log().keeps(level);
    return level >= LogLevel::Warning;
}

void Debug::write(LogLevel level, std::string_view text) {
    if (Engine* e = Engine::currentOrNull()) {
        e->log().write(level, text);
    } else if (level >= LogLevel::Warning) {
        // Escaped here because this path bypasses Log::write, which otherwise does it.
        printToStderr(level, escapeControlCharacters(text));
    }
}

} // namespace engine
