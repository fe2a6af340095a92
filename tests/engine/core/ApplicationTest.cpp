// Links, folders, resources and random numbers.

#include "tests/support/TestEngine.h"

#include <fstream>

namespace {

using testing_support::EngineTest;
using testing_support::ScratchDir;

using ApplicationTest = EngineTest;

TEST_F(ApplicationTest, OpensOnlyWebLinksAndRefusesEverythingElse) {
    auto& app = engine().application();
    EXPECT_TRUE(app.openURL("https://stuntdrive.example/privacy"));
    EXPECT_TRUE(app.openURL("HTTP://stuntdrive.example/"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "no scheme",
                            "https://a b", "https://x\n--help", "", "-x https://y"}) {
        EXPECT_FALSE(app.openURL(bad)) << bad;
    }
    EXPECT_EQ(app.openedUrls().size(), 2u);
    EXPECT_TRUE(log().contains("OpenURL refused", engine::LogLevel::Warning));
    app.allowUrlScheme("market");
    EXPECT_TRUE(app.openURL("market://details?id=com.stuntdrive.game"));
}

TEST(Resources, LoadsByNameAndNeverLeavesItsFolder) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "res" / "Sub");
    std::ofstream(dir.path() / "res" / "ORVA Ids.xml") << "<Ids/>";
    std::ofstream(dir.path() / "res" / "Sub" / "Thing.txt") << "thing";
    std::ofstream(dir.path() / "secret.xml") << "outside";
    engine::Resources res(dir.path() / "res");
    EXPECT_EQ(res.loadText("ORVA Ids").value_or(""), "<Ids/>");
    EXPECT_EQ(res.loadText("Sub/Thing").value_or(""), "thing");
    EXPECT_FALSE(res.loadText("GameplaySettings")) << "a missing resource is simply absent";
    for (const char* escape : {"../secret", "Sub/../../secret", "/etc/passwd", ""})
        EXPECT_FALSE(res.loadText(escape)) << escape;
}

TEST_F(ApplicationTest, DataFolderIsCreatedOnFirstUseAndRandomIsSeedable) {
    EXPECT_TRUE(std::filesystem::is_directory(engine().application().persistentDataPath()));
    engine::Random a(99), b(99);
    for (int i = 0; i < 100; ++i) {
        int v = a.range(0, 10);
        EXPECT_EQ(v, b.range(0, 10));
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 10);
    }
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(1.0f, 1.0f), 1.0f);
}

TEST_F(ApplicationTest, TimeScaleRefusesNegativeAndNonFiniteValues) {
    auto& t = engine().time();
    t.setTimeScale(0.01f);
    t.setTimeScale(-1.0f);
    t.setTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(t.timeScale(), 0.01f);
    EXPECT_EQ(log().count("Time scale must be"), 2);
}

} // namespace
