// Adaptive quality: the steps down and back up, by the frame times of whole windows of frames.

#include "engine/render/AdaptiveQuality.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::AdaptiveQuality;
using engine::QualitySettings;

constexpr double kBudget = 1.0 / 60.0;

constexpr double kSlow = 1.5 * kBudget;

/// Frames at `seconds` each until it has looked at one more window, then the level as it is drawn.
QualitySettings window(AdaptiveQuality& adaptive, double seconds, int level) {
    const int before = adaptive.windowCount();
    while (adaptive.windowCount() == before) adaptive.addFrame(seconds);
    return adaptive.adjust(QualitySettings::forLevel(level));
}

TEST(AdaptiveQualityTest, SlowFramesTakeTheResolutionDownToHalfTheWindowThenTheCostliestFeatures) {
    struct Case {
        int level;
        std::vector<float> scales; // after each slow window, until the scale's floor
    };
    const Case cases[] = {
        {5, {0.85f, 0.7225f, 0.614125f, 0.52200625f, 0.5f}},
        {1, {0.6375f, 0.541875f, 0.5f}}, // the level's own 0.75 goes no lower than half the window
        {0, {}},                         // already at half: straight to the features, of which it has none
    };
    for (const Case& c : cases) {
        AdaptiveQuality adaptive(kBudget);
        const QualitySettings own = QualitySettings::forLevel(c.level);
        EXPECT_FLOAT_EQ(adaptive.adjust(own).resolutionScale, own.resolutionScale) << c.level;
        for (float scale : c.scales) EXPECT_FLOAT_EQ(window(adaptive, kSlow, c.level).resolutionScale, scale) << c.level;
        QualitySettings drawn = window(adaptive, kSlow, c.level);
        EXPECT_EQ(drawn.antiAliasing, 0) << c.level;
        EXPECT_EQ(drawn.hasSoftShadows, own.hasSoftShadows) << "soft shadows go after anti-aliasing";
        drawn = window(adaptive, kSlow, c.level);
        EXPECT_FALSE(drawn.hasSoftShadows);
        EXPECT_EQ(drawn.shadowMapSize, own.shadowMapSize) << "shadows go last";
        for (int i = 0; i < 5; ++i) drawn = window(adaptive, kSlow, c.level);
        EXPECT_EQ(drawn.shadowMapSize, 0);
        EXPECT_FLOAT_EQ(drawn.resolutionScale, 0.5f) << "never below half the window per axis";
        EXPECT_EQ(drawn.drawDistance, own.drawDistance) << "what the level sees stays";
    }
}

TEST(AdaptiveQualityTest, FramesFarOverTheBudgetGoStraightToHalfTheWindowThenLoseEveryFeatureAndAreLookedAtSooner) {
    AdaptiveQuality adaptive(kBudget);
    // Five frames of 100 ms are half a second: a window, not thirty frames' wait.
    for (std::size_t i = 0; i < AdaptiveQuality::kFewestWindowFrames; ++i) adaptive.addFrame(0.1);
    EXPECT_EQ(adaptive.windowCount(), 1);
    EXPECT_FLOAT_EQ(adaptive.adjust(QualitySettings::forLevel(5)).resolutionScale, 0.5f);
    EXPECT_EQ(adaptive.featuresDropped(), 0) << "the resolution first";
    window(adaptive, 0.1, 5);
    EXPECT_EQ(adaptive.featuresDropped(), 3) << "then every feature at once";
    // Quick frames wait for a whole window of thirty.
    for (std::size_t i = 0; i + 1 < AdaptiveQuality::kWindowFrames; ++i) adaptive.addFrame(kBudget * 0.4);
    EXPECT_EQ(adaptive.windowCount(), 2);
}

TEST(AdaptiveQualityTest, ItComesBackFeaturesFirstOnlyAfterSeveralCalmWindowsAndHoldsInBetween) {
    AdaptiveQuality adaptive(kBudget);
    for (int i = 0; i < 7; ++i) window(adaptive, kSlow, 5); // half the window, no anti-aliasing, hard shadows
    ASSERT_EQ(adaptive.featuresDropped(), 2);
    // Near the budget, or a display's own pace a little over it: nothing moves.
    for (double seconds : {kBudget * 0.9, kBudget * 1.05, kBudget * 0.7})
        for (int i = 0; i < 10; ++i) window(adaptive, seconds, 5);
    EXPECT_EQ(adaptive.featuresDropped(), 2);
    EXPECT_FLOAT_EQ(adaptive.adjust(QualitySettings::forLevel(5)).resolutionScale, 0.5f);

    // Room to spare: one step back for every few calm windows, the features before the resolution.
    for (int i = 1; i < AdaptiveQuality::kCalmWindowsToRaise; ++i) window(adaptive, kBudget * 0.3, 5);
    EXPECT_EQ(adaptive.featuresDropped(), 2);
    window(adaptive, kBudget * 0.3, 5);
    EXPECT_EQ(adaptive.featuresDropped(), 1);
    for (int i = 0; i < AdaptiveQuality::kCalmWindowsToRaise; ++i) window(adaptive, kBudget * 0.3, 5);
    EXPECT_EQ(adaptive.featuresDropped(), 0);
    EXPECT_FLOAT_EQ(adaptive.adjust(QualitySettings::forLevel(5)).resolutionScale, 0.5f);
    for (int i = 0; i < 6 * AdaptiveQuality::kCalmWindowsToRaise; ++i) window(adaptive, kBudget * 0.3, 5);
    EXPECT_FLOAT_EQ(adaptive.adjust(QualitySettings::forLevel(5)).resolutionScale, 1.0f) << "and no further than the level";
    EXPECT_EQ(adaptive.adjust(QualitySettings::forLevel(5)).antiAliasing, 4);
}

} // namespace
