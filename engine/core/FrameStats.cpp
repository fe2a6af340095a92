#include "FrameStats.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {

void FrameStats::record(double seconds) {
    const float frame = static_cast<float>(std::max(seconds, 0.0));
    m_recent[m_recentNext] = frame;
    m_recentNext = (m_recentNext + 1) % kRecentFrames;
    ++m_frameCount;
    if (m_isKeepingWholeRun) m_wholeRun.push_back(frame);
}

FrameStats::Summary FrameStats::recent() const {
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(m_frameCount), kRecentFrames);
    return summarise(std::vector<float>(m_recent.begin(), m_recent.begin() + static_cast<std::ptrdiff_t>(count)));
}

FrameStats::Summary FrameStats::summarise(std::vector<float> seconds) {
    Summary out;
    out.frames = static_cast<std::int64_t>(seconds.size());
    if (seconds.empty()) return out;
    double total = 0.0;
    for (float s : seconds) total += s;
    std::sort(seconds.begin(), seconds.end());
    // Nearest rank: the smallest frame time that at least p of the frames do not exceed.
    auto percentile = [&](double p) {
        const double rank = std::ceil(p * static_cast<double>(seconds.size()));
        const std::size_t index = static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(seconds.size()))) - 1;
        return 1000.0 * static_cast<double>(seconds[index]);
    };
    out.fps = total > 0.0 ? static_cast<double>(seconds.size()) / total : 0.0;
    out.p50Ms = percentile(0.50);
    out.p95Ms = percentile(0.95);
    out.p99Ms = percentile(0.99);
    return out;
}

std::string FrameStats::describe(const Summary& s) {
    return fmt::format("{:.1f} fps, frame time p50 {:.2f} ms, p95 {:.2f} ms, p99 {:.2f} ms", s.fps, s.p50Ms, s.p95Ms,
                       s.p99Ms);
}

} // namespace engine
