#pragma once
// AdaptiveQuality: keeps the frame time within a budget in windowed play by drawing the 3D view
// at a smaller resolution (never below half of the window per axis) and, where that is not
// enough, without the level's costliest features: anti-aliasing, then soft shadow edges, then
// shadows. It changes only how frames are drawn, never the quality level or its saved choice;
// the UI is always drawn at the window's size.
//
// Every kWindowFrames frames, or sooner once they add up to kWindowSeconds (slow frames), it
// looks at their p95: above the budget (with a little room, so a display's own pace does not
// count as slow) it steps down, straight to half the window and then without every feature when
// the frames take more than twice the budget; well below it for several windows in a row it steps back up, so it does not
// swing between two steps.

#include "QualitySettings.h"

#include <array>
#include <cstddef>

namespace engine {

class AdaptiveQuality {
public:
    static constexpr std::size_t kWindowFrames = 30;
    static constexpr std::size_t kFewestWindowFrames = 5;
    static constexpr double kWindowSeconds = 0.25;
    static constexpr double kFarOver = 2.0;
    /// Where the view's scale stops; the features go after it.
    static constexpr float kMinimumScale = 0.5f;
    static constexpr float kScaleStep = 0.85f;
    /// A window's p95 above budget × this is too slow; below budget × kRaiseBelow is room to spare.
    static constexpr double kLowerAbove = 1.1;
    static constexpr double kRaiseBelow = 0.6;
    static constexpr int kCalmWindowsToRaise = 4;

    explicit AdaptiveQuality(double budgetSeconds = 1.0 / 60.0) : m_budget(budgetSeconds) {}

    /// One drawn frame's cost.
    void addFrame(double seconds);
    /// `level` as it is drawn now.
    QualitySettings adjust(const QualitySettings& level);

    /// The scale against the level's own (1 is the level's resolution).
    float scaleFactor() const { return m_scaleFactor; }
    /// Features given up, in order: 1 anti-aliasing, 2 soft shadows too, 3 shadows too.
    int featuresDropped() const { return m_featuresDropped; }
    double budgetSeconds() const { return m_budget; }
    /// How many windows of frames it has looked at.
    int windowCount() const { return m_windowCount; }

private:
    void lower(bool isFarOver);
    void raise();

    double m_budget;
    std::array<float, kWindowFrames> m_window{};
    std::size_t m_count = 0;
    double m_windowSeconds = 0.0;
    int m_calmWindows = 0;
    int m_windowCount = 0;
    float m_scaleFactor = 1.0f;
    int m_featuresDropped = 0;
    // The level's own scale, as last adjusted (the floor is half the window, not half the level).
    float m_levelScale = 1.0f;
};

} // namespace engine
