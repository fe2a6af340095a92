// The explorer replays itself: the same seed explores the same episodes.

#include "app/Explorer.h"
#include "app/Runner.h"
#include "game/scenes/GameAudit.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testing_support::readFile;

TEST(Explorer, TheSameSeedExploresTheSameEpisodes) {
    testing_support::ScratchDir scratch;
    app::ExploreFigures figures[2];
    for (int i = 0; i < 2; ++i) {
        app::Options options;
        options.exploreEpisodes = 4;
        options.seed = 5;
        options.frames = 1500;
        options.outDir = (scratch.path() / std::to_string(i)).string();
        // The rules are the audit's own tests' business; here a fault found would only cost
        // the time of shrinking it.
        for (std::string_view rule : game::GameAudit::ruleNames()) options.auditSkip.emplace_back(rule);
        app::explore(options, &figures[i]);
    }
    EXPECT_GT(figures[0].screens, 3u) << "it got past the first screen";
    EXPECT_EQ(figures[0].playedSeconds, figures[1].playedSeconds);
    EXPECT_EQ(figures[0].failures, figures[1].failures);
    EXPECT_EQ(readFile(scratch.path() / "0" / "coverage.txt"), readFile(scratch.path() / "1" / "coverage.txt"));
}

} // namespace
