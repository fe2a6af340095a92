#include "AdaptiveQuality.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kDroppableFeatures = 3;
}

void AdaptiveQuality::addFrame(double seconds) {
    m_window[m_count++] = static_cast<float>(seconds);
    m_windowSeconds += seconds;
    if (m_count < kWindowFrames && (m_count < kFewestWindowFrames || m_windowSeconds < kWindowSeconds)) return;
    const std::size_t count = m_count;
    ++m_windowCount;
    m_count = 0;
    m_windowSeconds = 0.0;
    std::array<float, kWindowFrames> sorted = m_window;
    std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(count));
    const double p95 = sorted[(count * 95 + 99) / 100 - 1];
    if (p95 > m_budget * kLowerAbove) {
        m_calmWindows = 0;
        lower(p95 > m_budget * kFarOver);
    } else if (p95 < m_budget * kRaiseBelow) {
        if (++m_calmWindows >= kCalmWindowsToRaise) {
            m_calmWindows = 0;
            raise();
        }
    } else {
        m_calmWindows = 0;
    }
}

void AdaptiveQuality::lower(bool isFarOver) {
    const float floor = kMinimumScale / std::max(m_levelScale, kMinimumScale);
    if (m_scaleFactor > floor) {
        // A frame twice too slow needs about half the pixels or fewer: no time for small steps.
        m_scaleFactor = isFarOver ? floor : std::max(floor, m_scaleFactor * kScaleStep);
        return;
    }
    m_featuresDropped = isFarOver ? kDroppableFeatures : std::min(kDroppableFeatures, m_featuresDropped + 1);
}

void AdaptiveQuality::raise() {
    // Back in the reverse order: the features first, then the resolution.
    if (m_featuresDropped > 0) {
        --m_featuresDropped;
        return;
    }
    m_scaleFactor = std::min(1.0f, m_scaleFactor / kScaleStep);
}

QualitySettings AdaptiveQuality::adjust(const QualitySettings& level) {
    m_levelScale = level.resolutionScale;
    QualitySettings out = level;
    out.resolutionScale = std::max(std::min(kMinimumScale, level.resolutionScale), level.resolutionScale * m_scaleFactor);
    if (m_featuresDropped >= 1) out.antiAliasing = 0;
    if (m_featuresDropped >= 2) out.hasSoftShadows = false;
    if (m_featuresDropped >= 3) out.shadowMapSize = 0;
    return out;
}

} // namespace engine
