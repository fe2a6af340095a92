// Frame times on the wall clock: the figures printed at exit and shown by F3.

#include "engine/core/FrameStats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::FrameStats;

TEST(FrameStatsTest, PercentilesAreNearestRankAndTheRateIsFramesOverTheirTime) {
    struct Case {
        const char* what;
        std::vector<float> seconds;
        double fps, p50, p95, p99;
    };
    std::vector<float> oneToHundredMs;
    for (int i = 100; i >= 1; --i) oneToHundredMs.push_back(static_cast<float>(i) / 1000.0f); // out of order
    std::vector<float> steadyWithOneHitch(99, 0.010f);
    steadyWithOneHitch.push_back(0.200f);
    const Case cases[] = {
        {"1 to 100 ms", oneToHundredMs, 100.0 / 5.05, 50.0, 95.0, 99.0},
        {"one frame", {0.004f}, 250.0, 4.0, 4.0, 4.0},
        // One slow frame in a hundred shows in the rate but not in p99 of the rest.
        {"a hitch", steadyWithOneHitch, 100.0 / 1.19, 10.0, 10.0, 10.0},
        {"nothing yet", {}, 0.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const FrameStats::Summary s = FrameStats::summarise(c.seconds);
        EXPECT_EQ(s.frames, static_cast<std::int64_t>(c.seconds.size())) << c.what;
        EXPECT_NEAR(s.fps, c.fps, 1e-3 * c.fps + 1e-9) << c.what;
        EXPECT_NEAR(s.p50Ms, c.p50, 1e-3) << c.what;
        EXPECT_NEAR(s.p95Ms, c.p95, 1e-3) << c.what;
        EXPECT_NEAR(s.p99Ms, c.p99, 1e-3) << c.what;
    }
}

TEST(FrameStatsTest, RecentFiguresFollowTheLastFramesAndTheWholeRunKeepsEveryFrameOnlyWhenAsked) {
    FrameStats stats;
    stats.record(0.5);
    EXPECT_EQ(stats.summary().frames, 0) << "the whole run is kept only when asked";
    stats.keepWholeRun();
    for (std::size_t i = 0; i < FrameStats::kRecentFrames; ++i) stats.record(0.010);
    // The slow first frame has left the recent window; the whole run still holds every frame since.
    EXPECT_EQ(stats.recent().frames, static_cast<std::int64_t>(FrameStats::kRecentFrames));
    EXPECT_NEAR(stats.recent().p99Ms, 10.0, 1e-3);
    EXPECT_EQ(stats.summary().frames, static_cast<std::int64_t>(FrameStats::kRecentFrames));
    EXPECT_EQ(stats.frameCount(), static_cast<std::int64_t>(FrameStats::kRecentFrames) + 1);
}

TEST(FrameStatsTest, AFrameRunsFromTheEndOfTheOneBeforeItWaitsIncluded) {
    using namespace std::chrono_literals;
    FrameStats stats;
    stats.keepWholeRun();
    const FrameStats::Clock::time_point t0{};
    stats.beginFrame(t0);
    stats.endFrame(t0 + 4ms);
    // 12 ms of waiting for the display after the first frame's work belong to the second frame.
    stats.beginFrame(t0 + 16ms);
    stats.endFrame(t0 + 20ms);
    const FrameStats::Summary s = stats.summary();
    ASSERT_EQ(s.frames, 2);
    EXPECT_NEAR(s.p50Ms, 4.0, 1e-3);
    EXPECT_NEAR(s.p99Ms, 16.0, 1e-3);
    EXPECT_EQ(FrameStats::describe(s), "100.0 fps, frame time p50 4.00 ms, p95 16.00 ms, p99 16.00 ms");
}

} // namespace
