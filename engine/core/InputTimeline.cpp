// Reading a scripted input timeline: kept apart from applying it, so that the reader of this
// outside input can be built and fuzzed on its own.
#include "Input.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

std::optional<int> parseFrame(const std::string& s) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

} // namespace

std::optional<std::string> InputTimeline::parse(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.size() > kMaxLineChars)
            return "input timeline line " + std::to_string(lineNumber) + ": longer than " +
                   std::to_string(kMaxLineChars) + " characters";
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string w; words >> w;) parts.push_back(w);
        if (parts.empty()) continue;
        auto frame = parseFrame(parts[0]);
        if (!frame || *frame < 1 || parts.size() < 2)
            return "input timeline line " + std::to_string(lineNumber) + ": expected 'FRAME COMMAND ARGS'";
        parts.erase(parts.begin());
        add(*frame, std::move(parts));
    }
    return std::nullopt;
}

std::optional<std::string> InputTimeline::load(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) return "cannot read input timeline " + path + ": no such file";
    // A folder would read as an empty timeline, a FIFO or a device might never end.
    if (!std::filesystem::is_regular_file(status)) return "cannot read input timeline " + path + ": not a regular file";
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileBytes)
        return "cannot read input timeline " + path + ": " +
               (error ? error.message() : std::to_string(size) + " bytes, over the limit of " + std::to_string(kMaxFileBytes));
    std::ifstream file(path, std::ios::binary);
    if (!file) return "cannot read input timeline " + path;
    std::string text(static_cast<std::size_t>(size), '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    return parse(text);
}

void InputTimeline::add(std::int64_t frame, std::vector<std::string> words) {
    if (!words.empty() && words[0] == "waitfor" && !m_hasWaits) {
        m_hasWaits = true;
        m_logWatch = std::make_shared<LogLineWatch>();
    }
    const auto added = m_events.emplace(frame, std::move(words));
    // A command added while the timeline plays (an explorer choosing as it goes) runs at its
    // frame if that is still ahead.
    if (m_isStarted && (m_next == m_events.end() || frame < m_next->first)) m_next = added;
}

} // namespace engine
