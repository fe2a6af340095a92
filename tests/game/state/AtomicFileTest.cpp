/*
 * Exercises AtomicFile::write on real files in a scratch folder, once with a writer killed at
 * varied moments and once with a path that cannot be written. Both tests store a known text first,
 * disturb a later write, and then read the whole target back to compare. An empty result from
 * write means success and a filled one holds the error text, which is why success is asserted with
 * EXPECT_FALSE.
 */
#include "game/state/AtomicFile.h"

#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using game::state::AtomicFile;

std::string readAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(AtomicFileTest, AKilledWriterLeavesTheOldOrTheNewTextNeverAMix) {
    testing_support::ScratchDir dir;
    const auto target = dir.path() / "com.stuntdrive.game.xml";
    // Two big, distinguishable versions, so a kill lands in the middle of a write most times.
    const std::string first = "<A>" + std::string(3 << 20, 'a') + "</A>";
    const std::string second = "<B>" + std::string(3 << 20, 'b') + "</B>";
    ASSERT_FALSE(AtomicFile::write(target, first));

    for (int round = 0; round < 12; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no exit, so the child never returns into the test runner; only the
            // SIGKILL ends it.
            for (int i = 0;; ++i)
                AtomicFile::write(target, i % 2 ? first : second);
        }
        // The wait grows from 5 ms to 5 + 7 * 11 = 82 ms, so the kills fall at different points of
        // the write loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        ::kill(child, SIGKILL);
        // Waiting for the child reaps it and makes sure it has stopped writing before the target
        // is read.
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = readAll(target);
        EXPECT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
    }
    // The next write also succeeds over a temporary file a killed writer left behind.
    EXPECT_FALSE(AtomicFile::write(target, "<C/>"));
    EXPECT_EQ(readAll(target), "<C/>");
}

TEST(AtomicFileTest, AFailedWriteSaysWhyAndLeavesTheTargetAlone) {
    testing_support::ScratchDir dir;
    const auto target = dir.path() / "copy.xml";
    ASSERT_FALSE(AtomicFile::write(target, "<old/>"));
    auto error = AtomicFile::write(dir.path() / "no-such-folder" / "copy.xml", "<new/>");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("no-such-folder"), std::string::npos);
    EXPECT_EQ(readAll(target), "<old/>");
}

} // namespace
