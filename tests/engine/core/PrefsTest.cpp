// The preference store: kinds, defaults, persistence, a writer killed mid-stream, corrupt files.

#include "tests/support/TestEngine.h"

#include <csignal>
#include <fstream>
#include <set>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using testing_support::EngineTest;
using testing_support::ScratchDir;

using PrefsTest = EngineTest;

// Reads never fail: a missing key, or one that holds another kind, gives the caller's default, or
// zero or empty text when none is passed. The reads before any write also show that looking a key
// up does not create it.
TEST_F(PrefsTest, AbsentKeysReadAsDefaultsAndEachKeyKeepsItsKind) {
    auto& p = engine().prefs();
    EXPECT_EQ(p.getInt("TotalCoins"), 0);
    EXPECT_EQ(p.getInt("firstTime", 1), 1);
    EXPECT_EQ(p.getFloat("EffectsVolume"), 0.0f);
    EXPECT_EQ(p.getString("LastLaunchTime"), "");
    EXPECT_FALSE(p.hasKey("MainMenu"));

    p.setInt("TotalCoins", 150);
    // 0.25 has an exact binary form, so comparing floats for equality is sound here.
    p.setFloat("EffectsVolume", 0.25f);
    p.setString("ORVASceneToLoadName", "Store");
    EXPECT_EQ(p.getInt("TotalCoins"), 150);
    EXPECT_EQ(p.getFloat("EffectsVolume"), 0.25f);
    EXPECT_EQ(p.getString("ORVASceneToLoadName"), "Store");
    // A key read as another kind gives that kind's default.
    EXPECT_EQ(p.getInt("EffectsVolume", -1), -1);
    EXPECT_EQ(p.getString("TotalCoins", "none"), "none");
    // Overwriting with another kind replaces the value.
    p.setString("TotalCoins", "lots");
    // The number 150 is gone, not kept beside the text, so an integer read falls back to 0.
    EXPECT_EQ(p.getInt("TotalCoins"), 0);
    // Keys are case-sensitive and compared whole.
    p.setInt("Product7", 1);
    EXPECT_FALSE(p.hasKey("product7"));
    EXPECT_FALSE(p.hasKey("Product07"));
}

TEST_F(PrefsTest, EveryWriteSurvivesARestartWithAnyKeyText) {
    // Keys that would break a store which pasted them into SQL or treated them as C strings:
    // quotes, a statement, non-ASCII text, an empty key, a NUL in the middle (hence the explicit
    // length of 6) and 5000 characters.
    const std::string odd[] = {"a'b", "x\"); DROP TABLE prefs; --", "ünï cødé", "", std::string("nul\0in", 6),
                               std::string(5000, 'k')};
    // Values start at 1, so a lost key, which reads as 0, cannot pass for a stored one.
    for (std::size_t i = 0; i < std::size(odd); ++i) engine().prefs().setInt(odd[i], static_cast<int>(i) + 1);
    engine().prefs().setFloat("BackgroundMusicVolume", -0.75f);
    engine().prefs().setString("LastSavedTime", "12/22/2026 11:59:58 PM");
    engine().prefs().setInt("TotalCoins", INT32_MIN);
    // Nothing asks the store to save before this; the writes have to be on disk already.
    restart();
    auto& p = engine().prefs();
    EXPECT_TRUE(p.isPersistent());
    for (std::size_t i = 0; i < std::size(odd); ++i) EXPECT_EQ(p.getInt(odd[i]), static_cast<int>(i) + 1) << i;
    EXPECT_EQ(p.getFloat("BackgroundMusicVolume"), -0.75f);
    EXPECT_EQ(p.getString("LastSavedTime"), "12/22/2026 11:59:58 PM");
    EXPECT_EQ(p.getInt("TotalCoins"), INT32_MIN);
}

// The child writes without end and reports each number through a pipe; the parent kills it at an
// arbitrary moment and checks every number that was reported. SIGKILL cannot be caught, so no
// destructor or flush gets a chance to help.
TEST(PrefsStore, AWriterKilledMidStreamLosesNoWriteThatReturned) {
    ScratchDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // Opened after the fork, because an SQLite connection must not be carried into a child
        // process.
        engine::Prefs store(file);
        for (std::int32_t i = 0;; ++i) {
            store.setInt("Key" + std::to_string(i), i);
            store.setString("Last", std::to_string(i));
            // Reported only after both writes have returned.
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(1);
        }
    }
    ::close(pipeFds[1]);
    // Starts at -1 for "nothing reported". The parent waits for report 2000, kills the child, then
    // drains what was still in the pipe, since those writes had returned too. Its own write end is
    // already closed, so the draining loop sees end of file once the child is dead.
    std::int32_t lastReturned = -1, value = 0;
    while (lastReturned < 2000 && ::read(pipeFds[0], &value, sizeof value) == sizeof value) lastReturned = value;
    ::kill(child, SIGKILL);
    while (::read(pipeFds[0], &value, sizeof value) == sizeof value) lastReturned = value;
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Tells the kill apart from a child that left by itself through _exit after a failed report.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(lastReturned, 2000);

    engine::Prefs reopened(file);
    ASSERT_TRUE(reopened.isPersistent());
    // The default of -1 matters for Key0, whose stored value equals the usual default of 0.
    for (std::int32_t i = 0; i <= lastReturned; ++i) ASSERT_EQ(reopened.getInt("Key" + std::to_string(i), -1), i);
    // May be greater: the child can finish further writes and die before it reports them.
    EXPECT_GE(std::stoi(reopened.getString("Last")), lastReturned);
}

TEST(PrefsStore, AnUnreadableStoreIsMovedAsideAndAFreshOneStarts) {
    struct Case {
        const char* name;
        // Gets the path where the store will be opened and leaves a file there that cannot serve
        // as one.
        std::function<void(const std::filesystem::path&)> spoil;
    };
    const Case cases[] = {
        {"garbage", [](const auto& f) { std::ofstream(f) << "this is not a database at all, just text\n"; }},
        {"truncated header", [](const auto& f) {
             {
                 // The inner scope closes this store before the cut. The 200 values of 100
                 // characters make at least 20,000 bytes, so 1000 bytes keep the start of a real
                 // database and lose nearly everything else.
                 engine::Prefs good(f);
                 for (int i = 0; i < 200; ++i) good.setString("K" + std::to_string(i), std::string(100, 'x'));
             }
             std::filesystem::resize_file(f, 1000);
         }},
        {"foreign table", [](const auto& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             // A perfectly valid database, but its prefs table lacks the columns the store uses,
             // so checking the file format alone would not catch it.
             sqlite3_exec(db, "CREATE TABLE prefs (other INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        const auto file = dir.path() / "prefs.sqlite";
        c.spoil(file);
        auto capture = std::make_shared<engine::LogCapture>();
        {
            engine::EngineConfig config;
            config.persistentDataDir = dir.path();
            config.logToStderr = false;
            config.logSinks.push_back(capture);
            engine::Engine e(config);
            EXPECT_TRUE(capture->contains("is unreadable", engine::LogLevel::Error)) << c.name;
            e.prefs().setInt("TotalCoins", 42);
            EXPECT_EQ(e.prefs().getInt("TotalCoins"), 42) << c.name;
            EXPECT_TRUE(e.prefs().isPersistent()) << c.name;
        }
        // Matched by prefix, because the rest of the name changes from run to run.
        bool movedAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            movedAside |= entry.path().filename().string().starts_with("prefs.sqlite.corrupt-");
        EXPECT_TRUE(movedAside) << c.name;
        // Opened at the original path after the engine is gone, which shows that the 42 went into
        // the new file and not just into memory.
        engine::Prefs reopened(file);
        EXPECT_EQ(reopened.getInt("TotalCoins"), 42) << c.name;
    }
}

TEST(PrefsStore, StoresMovedAsideWithinOneSecondKeepTheirOwnNames) {
    ScratchDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    std::set<std::string> contents;
    for (int i = 0; i < 3; ++i) {
        const std::string garbage = "not a database, number " + std::to_string(i) + " of three, padded out a little\n";
        std::ofstream(file) << garbage;
        contents.insert(garbage);
        engine::Prefs store(file);
        EXPECT_TRUE(store.isPersistent());
    }
    std::set<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) {
            std::ifstream in(entry.path());
            kept.insert(std::string(std::istreambuf_iterator<char>(in), {}));
        }
    EXPECT_EQ(kept, contents) << "each store that was moved aside is still there";
}

// A second connection that holds the store the way another running copy of the game can.
class StoreHolder {
public:
    // Expects a file that already has the prefs table, since it inserts a row. The transaction
    // stays open on return, and that keeps every other connection out.
    explicit StoreHolder(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &m_db);
        sqlite3_exec(m_db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "INSERT INTO prefs (key, kind, value) VALUES ('Holder', 0, 1) "
                           "ON CONFLICT(key) DO UPDATE SET value = value + 1;",
                     nullptr, nullptr, nullptr);
    }
    ~StoreHolder() { release(); }
    void release() {
        // Makes a second call harmless: a test may release early, and the destructor releases
        // again.
        if (!m_db) return;
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        // In exclusive locking mode SQLite keeps its file lock after the commit, so closing the
        // connection is what lets others in.
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3* m_db = nullptr;
};

// An Engine on the folder, so that the store's log lines are captured.
struct EngineOnFolder {
    explicit EngineOnFolder(const std::filesystem::path& dir) : engine(configFor(dir, capture)) {}
    // Static, because it runs while the engine member is still waiting to be constructed.
    static engine::EngineConfig configFor(const std::filesystem::path& dir, const std::shared_ptr<engine::LogCapture>& sink) {
        engine::EngineConfig config;
        config.persistentDataDir = dir;
        config.logToStderr = false;
        config.logSinks.push_back(sink);
        return config;
    }
    // Must stay declared before engine: members are initialised in this order, and the constructor
    // passes capture into the engine's configuration.
    std::shared_ptr<engine::LogCapture> capture = std::make_shared<engine::LogCapture>();
    engine::Engine engine;
};

bool anythingMovedAside(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) return true;
    return false;
}

TEST(PrefsStore, AStoreHeldByAnotherCopyIsLeftAloneAndThisRunKeepsItsPreferencesInMemory) {
    ScratchDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    { engine::Prefs(file).setInt("TotalCoins", 5000); }

    StoreHolder holder(file);
    {
        EngineOnFolder run(dir.path());
        engine::Prefs& store = run.engine.prefs();
        // A locked file is not a damaged one. The store falls back to memory and logs a different
        // error, and the file keeps its name.
        EXPECT_FALSE(store.isPersistent());
        EXPECT_TRUE(run.capture->contains("in use by another copy of the game", engine::LogLevel::Error));
        EXPECT_FALSE(run.capture->contains("unreadable"));
        store.setInt("TotalCoins", 1);
        EXPECT_EQ(store.getInt("TotalCoins"), 1);
    }
    holder.release();

    EXPECT_FALSE(anythingMovedAside(dir.path()));
    // Reads 5000, not the 1 written during the held run: those writes are not carried over once
    // the lock is gone.
    engine::Prefs reopened(file);
    EXPECT_TRUE(reopened.isPersistent());
    EXPECT_EQ(reopened.getInt("TotalCoins"), 5000) << "the held run's writes stay in its memory";
}

// Another process that holds the WAL store's write lock (an open write transaction) and never lets
// go while it lives: readers still get through, writers wait.
class WriterInAnotherProcess {
public:
    explicit WriterInAnotherProcess(const std::filesystem::path& file) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return;
        m_child = ::fork();
        if (m_child == 0) {
            ::close(pipeFds[0]);
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            const int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; BEGIN IMMEDIATE; "
                                            "INSERT INTO prefs (key, kind, value) VALUES ('Holder', 0, 1);",
                                        nullptr, nullptr, nullptr);
            const char held = rc == SQLITE_OK ? 1 : 0;
            if (::write(pipeFds[1], &held, 1) != 1) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(pipeFds[1]);
        char held = 0;
        m_isHolding = m_child > 0 && ::read(pipeFds[0], &held, 1) == 1 && held == 1;
        ::close(pipeFds[0]);
    }
    ~WriterInAnotherProcess() {
        if (m_child <= 0) return;
        ::kill(m_child, SIGKILL);
        int status = 0;
        ::waitpid(m_child, &status, 0);
    }
    WriterInAnotherProcess(const WriterInAnotherProcess&) = delete;
    WriterInAnotherProcess& operator=(const WriterInAnotherProcess&) = delete;
    bool isHolding() const { return m_isHolding; }

private:
    pid_t m_child = -1;
    bool m_isHolding = false;
};

TEST(PrefsStore, AWriteLockHeldByAnotherProcessIsFoundAtOpenAndNoWriteWaits) {
    ScratchDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    { engine::Prefs(file).setInt("TotalCoins", 5000); }
    {
        WriterInAnotherProcess writer(file);
        ASSERT_TRUE(writer.isHolding());
        EngineOnFolder run(dir.path());
        engine::Prefs& store = run.engine.prefs();
        EXPECT_FALSE(store.isPersistent()) << "found at open, not at the first write";
        EXPECT_TRUE(run.capture->contains("in use by another copy of the game", engine::LogLevel::Error));
        EXPECT_EQ(store.getInt("TotalCoins"), 5000) << "what was committed is still read";
        // Kept in memory: none of these reaches SQLite, so none waits out its busy timeout.
        for (int i = 0; i < 300; ++i) store.setInt("TotalCoins", i);
        EXPECT_EQ(store.getInt("TotalCoins"), 299);
        EXPECT_FALSE(run.capture->contains("could not save"));
    }
    EXPECT_FALSE(anythingMovedAside(dir.path()));
    engine::Prefs reopened(file);
    EXPECT_TRUE(reopened.isPersistent());
    EXPECT_EQ(reopened.getInt("TotalCoins"), 5000);
    EXPECT_FALSE(reopened.hasKey("Holder")) << "the other writer's group was never committed";
}

TEST(PrefsStore, AWriteLockTakenAfterOpenCostsOneWaitAndTheRunGoesOnInMemory) {
    ScratchDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    { engine::Prefs(file).setInt("TotalCoins", 5000); }
    {
        EngineOnFolder run(dir.path());
        engine::Prefs& store = run.engine.prefs();
        ASSERT_TRUE(store.isPersistent());
        WriterInAnotherProcess writer(file);
        ASSERT_TRUE(writer.isHolding());
        store.setInt("TotalCoins", 1); // waits out the busy timeout once
        EXPECT_FALSE(store.isPersistent());
        EXPECT_EQ(run.capture->count("is in use by another copy of the game"), 1);
        for (int i = 0; i < 300; ++i) store.setInt("TotalCoins", i);
        store.transaction([&] { store.setInt("TotalDiamonds", 7); });
        EXPECT_EQ(store.getInt("TotalCoins"), 299);
        EXPECT_EQ(store.getInt("TotalDiamonds"), 7);
        EXPECT_EQ(run.capture->count("is in use by another copy of the game"), 1) << "said once, waited once";
        EXPECT_FALSE(run.capture->contains("could not save"));
    }
    engine::Prefs reopened(file);
    EXPECT_EQ(reopened.getInt("TotalCoins"), 5000) << "the file is left as it was";
}

TEST(PrefsStore, AStoreHeldForAMomentIsWaitedFor) {
    ScratchDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    { engine::Prefs(file).setInt("TotalCoins", 5000); }
    StoreHolder holder(file);
    // Let go well inside the store's busy timeout.
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        holder.release();
    });
    // Blocks on this thread until the other one lets go after 200 ms, then opens normally.
    engine::Prefs store(file);
    // Joined before holder goes out of scope, since its destructor would otherwise call release at
    // the same time as the thread.
    letGo.join();
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getInt("TotalCoins"), 5000);
}

TEST(PrefsStore, AnEmptyFileIsAFreshStore) {
    ScratchDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    // Creates a file of zero bytes, which SQLite takes for a new, empty database.
    std::ofstream{file};
    {
        EngineOnFolder run(dir.path());
        EXPECT_TRUE(run.engine.prefs().isPersistent());
        run.engine.prefs().setInt("TotalCoins", 7);
        // An empty file is an ordinary start, so the store logs nothing about it.
        EXPECT_FALSE(run.capture->contains("prefs:"));
    }
    EXPECT_FALSE(anythingMovedAside(dir.path()));
    EXPECT_EQ(engine::Prefs(file).getInt("TotalCoins"), 7);
}

TEST(PrefsStore, AnUnreadableStoreThatCannotBeMovedIsLeftAndSaidSo) {
    ScratchDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    const std::string garbage = "this is not a database at all, just text\n";
    std::ofstream(file) << garbage;
    // Every name the store could be moved to is taken by a folder that is not empty.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
    for (auto t = now - 1; t < now + 30; ++t)
        for (int n = 1; n <= 10; ++n) {
            const auto taken = dir.path() / ("prefs.sqlite.corrupt-" + std::to_string(t) + (n == 1 ? "" : "-" + std::to_string(n)));
            std::filesystem::create_directories(taken);
            std::ofstream(taken / "keep") << "x";
        }
    {
        EngineOnFolder run(dir.path());
        engine::Prefs& store = run.engine.prefs();
        EXPECT_FALSE(store.isPersistent());
        store.setInt("TotalCoins", 3);
        EXPECT_EQ(store.getInt("TotalCoins"), 3);
        EXPECT_TRUE(run.capture->contains("could not be moved aside", engine::LogLevel::Error));
        EXPECT_FALSE(run.capture->contains("moved it to"));
    }
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

TEST(PrefsStore, AStoreThatCannotBeCreatedKeepsWorkingInMemory) {
    ScratchDir dir;
    std::ofstream(dir.path() / "blocker") << "a file where a folder should be";
    // The parent of this path is a regular file, so no folder can be made there. The constructor
    // still returns a usable store instead of throwing.
    engine::Prefs store(dir.path() / "blocker" / "prefs.sqlite");
    EXPECT_FALSE(store.isPersistent());
    store.setInt("TotalCoins", 5);
    EXPECT_EQ(store.getInt("TotalCoins"), 5);
}

} // namespace
