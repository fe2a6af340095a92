// Links, folders, resources and random numbers.

#include "tests/support/TestEngine.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using testing_support::EngineTest;
using testing_support::ScratchDir;

using ApplicationTest = EngineTest;

// The scheme is compared without regard to case, as the capital HTTP shows. Refusal covers other
// schemes, text without a scheme, blanks or line breaks inside a link, and a leading dash that a
// program could take for an option.
TEST_F(ApplicationTest, OpensOnlyWebLinksAndRefusesEverythingElse) {
    auto& app = engine().application();
    EXPECT_TRUE(app.openURL("https://stuntdrive.example/privacy"));
    EXPECT_TRUE(app.openURL("HTTP://stuntdrive.example/"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "no scheme",
                            "https://a b", "https://x\n--help", "", "-x https://y"}) {
        EXPECT_FALSE(app.openURL(bad)) << bad;
    }
    // Refused links leave no trace in the list: just the two accepted above are there.
    EXPECT_EQ(app.openedUrls().size(), 2u);
    EXPECT_TRUE(log().contains("OpenURL refused", engine::LogLevel::Warning));
    // The same scheme was refused in the loop above, so the next call succeeds because of this
    // line.
    app.allowUrlScheme("market");
    EXPECT_TRUE(app.openURL("market://details?id=com.stuntdrive.game"));
    EXPECT_TRUE(log().contains("OpenURL: https://stuntdrive.example/privacy")) << "tests log links, never open them";
}

// Children of this process that have ended and were never reaped.
int zombieChildren() {
    // Walks the process table and keeps the entries whose parent is this process and whose state
    // is Z, meaning ended but not yet waited for.
    int zombies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        // Many entries of /proc are not processes, and a process may vanish between listing and
        // reading. Either way no line can be read and the entry is skipped.
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (comm) state ppid ...: comm may hold spaces, so read after its closing parenthesis.
        auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        long ppid = 0;
        rest >> state >> ppid;
        if (ppid == getpid() && state == 'Z') ++zombies;
    }
    return zombies;
}

// PATH replaced for the length of a test.
class PathOverride {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // need not stay valid once the variable changes.
    explicit PathOverride(const std::filesystem::path& dir) : m_old(std::getenv("PATH") ? std::getenv("PATH") : "") {
        setenv("PATH", dir.c_str(), 1);
    }
    ~PathOverride() { setenv("PATH", m_old.c_str(), 1); }

private:
    std::string m_old;
};

TEST_F(ApplicationTest, ADesktopOpenerGetsTheLinkAsOneArgumentAndIsReaped) {
    ScratchDir dir;
    const auto record = dir.path() / "opened.txt";
    const auto opener = dir.path() / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string() << ".tmp'\nmv '"
                          << record.string() << ".tmp' '" << record.string() << "'\n";
    // The script must be executable, or it could not be started from the PATH.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    auto& app = engine().application();
    app.setLaunchesBrowser(true);
    // Full of characters a shell would act on. Passed through one, the & would split the command,
    // and $(touch${IFS}x) would create a file named x, which the last check looks for.
    const std::string link = "https://stuntdrive.example/a?b=1&c=$(touch${IFS}x);d'e";
    {
        // The scratch folder comes first, so its xdg-open wins over an installed one. The system
        // folders stay because the script itself needs mv.
        PathOverride path(dir.path().string() + ":/usr/bin:/bin");
        EXPECT_TRUE(app.openURL(link));
    }
    // The opener writes its arguments, exits, and is reaped by the game: wait for both events.
    bool reaped = false;
    // Polls for at most 500 * 10 ms = 5 s, and stops as soon as both conditions hold.
    for (int i = 0; i < 500 && !reaped; ++i) {
        reaped = std::filesystem::exists(record) && zombieChildren() == 0;
        if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(std::filesystem::exists(record)) << "the opener never ran";
    std::ifstream in(record);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, link);
    EXPECT_TRUE(reaped) << "the opener was left a zombie";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x"));
}

TEST_F(ApplicationTest, ALinkIsReportedNotOpenedWhenNoOpenerCanStart) {
    ScratchDir empty;
    auto& app = engine().application();
    app.setLaunchesBrowser(true);
    {
        // The PATH holds nothing but an empty folder, so no opener can be found, even on a machine
        // that has one.
        PathOverride path(empty.path());
        EXPECT_FALSE(app.openURL("https://stuntdrive.example/"));
    }
    EXPECT_TRUE(log().contains("could not start the desktop's link opener", engine::LogLevel::Warning));
}

TEST(Resources, LoadsByNameAndNeverLeavesItsFolder) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "res" / "Sub");
    std::ofstream(dir.path() / "res" / "ORVA Ids.xml") << "<Ids/>";
    std::ofstream(dir.path() / "res" / "Sub" / "Thing.txt") << "thing";
    // Lies just outside the resource folder, under an extension that loads above, so the names
    // that climb out point at a file that really exists.
    std::ofstream(dir.path() / "secret.xml") << "outside";
    engine::Resources res(dir.path() / "res");
    EXPECT_EQ(res.loadText("ORVA Ids").value_or(""), "<Ids/>");
    EXPECT_EQ(res.loadText("Sub/Thing").value_or(""), "thing");
    EXPECT_FALSE(res.loadText("GameplaySettings")) << "a missing resource is simply absent";
    // Climbing out is refused both directly and by way of a real subfolder, and an absolute path
    // is refused too.
    for (const char* escape : {"../secret", "Sub/../../secret", "/etc/passwd", ""})
        EXPECT_FALSE(res.loadText(escape)) << escape;
}

TEST_F(ApplicationTest, DataFolderIsCreatedOnFirstUseAndRandomIsSeedable) {
    EXPECT_TRUE(std::filesystem::is_directory(engine().application().persistentDataPath()));
    // Two generators with the same seed must give the same sequence, draw by draw.
    engine::Random a(99), b(99);
    for (int i = 0; i < 100; ++i) {
        int v = a.range(0, 10);
        EXPECT_EQ(v, b.range(0, 10));
        EXPECT_GE(v, 0);
        // The whole-number range leaves out its upper end: range(0, 10) gives 0 to 9. An empty
        // range such as (5, 5) returns its bound.
        EXPECT_LT(v, 10);
    }
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(1.0f, 1.0f), 1.0f);
}

TEST_F(ApplicationTest, TimeScaleRefusesNegativeAndNonFiniteValues) {
    auto& t = engine().time();
    t.setTimeScale(0.01f);
    // A refused value leaves the last good one in place, here 0.01, and logs one message, so the
    // two refusals make two.
    t.setTimeScale(-1.0f);
    t.setTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(t.timeScale(), 0.01f);
    EXPECT_EQ(log().count("Time scale must be"), 2);
}

TEST_F(ApplicationTest, TheLowestTimeScaleHoldIsInForceAndReleasingOneLeavesTheOthers) {
    auto& t = engine().time();
    EXPECT_FLOAT_EQ(t.timeScale(), 1.0f) << "no hold: full speed";
    t.holdTimeScale("Help", 0.0001f);
    t.holdTimeScale("Dialogue", 0.01f);
    EXPECT_FLOAT_EQ(t.timeScale(), 0.0001f);
    t.releaseTimeScale("Dialogue");
    EXPECT_FLOAT_EQ(t.timeScale(), 0.0001f) << "closing the dialogue on top keeps the help's hold";
    t.holdTimeScale("Help", 0.5f);
    EXPECT_FLOAT_EQ(t.timeScale(), 0.5f) << "a holder's second hold replaces its first";
    ASSERT_EQ(t.timeScaleHolds().size(), 1u);
    EXPECT_EQ(t.timeScaleHolds()[0].holder, "Help");
    t.holdTimeScale("Bad", -1.0f);
    EXPECT_FALSE(t.isHoldingTimeScale("Bad"));
    t.releaseTimeScale("Nobody");
    t.releaseTimeScale("Help");
    EXPECT_FLOAT_EQ(t.timeScale(), 1.0f);
    t.setTimeScale(0.25f);
    t.holdTimeScale("Slow", 0.5f);
    EXPECT_FLOAT_EQ(t.timeScale(), 0.25f) << "a hold never runs the game faster than its base";
}

} // namespace
