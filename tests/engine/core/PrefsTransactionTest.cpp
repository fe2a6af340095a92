// Groups of preference writes: all of them reach the disk or none, even when the writer is killed.

#include "tests/support/TestEngine.h"

#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing_support::ScratchDir;

/// Runs `write` in a forked writer on `file`; the writer reports once on the pipe (from inside
/// `write`, when it calls the reporter) and is then killed. Returns whether it reported.
bool runWriterKilledAfterReport(const std::filesystem::path& file,
                                const std::function<void(engine::Prefs&, const std::function<void()>&)>& write) {
    // The child writes to the second descriptor and the parent reads from the first; each closes
    // the end it does not use.
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return false;
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(pipeFds[0]);
        // The child opens its own connection after the fork, as SQLite requires.
        engine::Prefs store(file);
        const auto report = [&] {
            // One byte is enough: its arrival tells the parent that the child has reached the
            // chosen point. The reporter then never returns, which holds the child there, inside
            // an open group if that is where it was called.
            char done = 1;
            if (::write(pipeFds[1], &done, 1) != 1) ::_exit(1);
            // Wait for the kill right here.
            for (;;) ::pause();
        };
        write(store, report);
        ::_exit(2);
    }
    ::close(pipeFds[1]);
    char done = 0;
    // Blocks until the byte arrives. If the child exits without reporting, the pipe closes, read
    // gives 0 and the result is false.
    const bool reported = ::read(pipeFds[0], &done, 1) == 1;
    ::kill(child, SIGKILL);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return reported && WIFSIGNALED(status);
}

TEST(PrefsTransaction, AWriterKilledInsideAGroupLeavesAllOfItOrNone) {
    struct Case {
        const char* what;
        bool killedInsideGroup;
        std::int32_t coinsAfter;
        std::int32_t productAfter;
    };
    // Starting from 500 coins, a kill inside the group must leave 500 and no product, and one
    // after it 100 and the product. A mix such as 100 with no product would mean that half a group
    // was saved.
    const Case cases[] = {
        {"killed between the two writes of the group", true, 500, 0},
        {"killed after the group returned", false, 100, 1},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        const auto file = dir.path() / "prefs.sqlite";
        {
            // Closed again before the fork, so no open connection crosses into the child.
            engine::Prefs before(file);
            before.setInt("TotalCoins", 500);
        }
        const bool killed = runWriterKilledAfterReport(file, [&](engine::Prefs& store, const auto& report) {
            store.transaction([&] {
                store.setInt("TotalCoins", 100);
                // The first write has been made and the second has not, the only spot where a
                // partial group could show.
                if (c.killedInsideGroup) report();
                store.setInt("Product3", 1);
            });
            report();
        });
        ASSERT_TRUE(killed) << c.what;
        engine::Prefs reopened(file);
        EXPECT_EQ(reopened.getInt("TotalCoins"), c.coinsAfter) << c.what;
        EXPECT_EQ(reopened.getInt("Product3"), c.productAfter) << c.what;
    }
}

TEST(PrefsTransaction, AGroupThatThrowsIsUndoneOnDiskAndInMemoryAndNestedGroupsCommitOnce) {
    ScratchDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    {
        engine::Prefs store(file);
        store.setInt("TotalDiamonds", 7);
        // The exception passes through transaction to the caller after the undo. Both an
        // overwritten key and a newly created one are tried: the first returns to 7, the second
        // disappears.
        EXPECT_THROW(store.transaction([&] {
            store.setInt("TotalDiamonds", 2);
            store.setString("Fresh", "x");
            // Reads inside the group see its writes.
            EXPECT_EQ(store.getInt("TotalDiamonds"), 2);
            throw std::runtime_error("refused");
        }),
                     std::runtime_error);
        EXPECT_EQ(store.getInt("TotalDiamonds"), 7);
        EXPECT_FALSE(store.hasKey("Fresh"));

        store.transaction([&] {
            store.setInt("TotalDiamonds", 3);
            // The inner group runs as part of the open outer one, and the outer group can go on
            // writing afterwards.
            store.transaction([&] { store.setInt("Product1", 4); });
            store.setInt("TotalDiamonds", 1);
        });
        EXPECT_EQ(store.getInt("TotalDiamonds"), 1);
    }
    // Checks the file as well, since the reads above could have been answered from memory.
    engine::Prefs reopened(file);
    EXPECT_EQ(reopened.getInt("TotalDiamonds"), 1);
    EXPECT_EQ(reopened.getInt("Product1"), 4);
    EXPECT_FALSE(reopened.hasKey("Fresh"));
}

} // namespace
