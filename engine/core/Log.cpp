#include "Log.h"

#include "Engine.h"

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

class StderrSink : public LogSink {
public:
    void write(const LogEntry& entry) override {
        std::fprintf(stderr, "%s%s\n", prefixFor(entry.level), entry.text.c_str());
    }
};

class FileSink : public LogSink {
public:
    explicit FileSink(std::ofstream file) : m_file(std::move(file)) {}
    void write(const LogEntry& entry) override {
        static const char* names[] = {"info", "warning", "error"};
        m_file << names[static_cast<int>(entry.level)] << ' ' << entry.text << '\n';
        m_file.flush();
    }

private:
    std::ofstream m_file;
};

} // namespace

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

void Log::write(LogLevel level, std::string text) {
    std::lock_guard lock(m_mutex);
    LogEntry entry{level, std::move(text)};
    for (auto& sink : m_sinks) sink->write(entry);
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(m_mutex);
    m_sinks.push_back(std::move(sink));
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(m_mutex);
    std::erase(m_sinks, sink);
}

void Log::addStderrSink() { addSink(std::make_shared<StderrSink>()); }

bool Log::addFileSink(const std::string& path) {
    std::ofstream file(path, std::ios::app);
    if (!file) {
        write(LogLevel::Error, "log: cannot open log file " + path);
        return false;
    }
    addSink(std::make_shared<FileSink>(std::move(file)));
    return true;
}

void Debug::write(LogLevel level, std::string text) {
    if (Engine* e = Engine::currentOrNull()) {
        e->log().write(level, std::move(text));
    } else {
        std::fprintf(stderr, "%s%s\n", prefixFor(level), text.c_str());
    }
}

} // namespace engine
