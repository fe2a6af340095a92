#include "app/AdCheck.h"

#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

struct CheckRun {
    int status;
    std::string out;
    std::string err;
};

CheckRun adcheck(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = app::runAdCheck(args, out, err);
    return {status, out.str(), err.str()};
}

class AdCheckTest : public ::testing::Test {
protected:
    // Binary mode keeps bytes such as the NULs of the UTF-16 case unchanged. The temporary stream
    // closes at the end of its statement, so the text is on disk before the path is returned.
    // Using a name again replaces the earlier file.
    std::string file(const std::string& name, const std::string& text) {
        auto path = m_dir.path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    testing_support::ScratchDir m_dir;
};

// The tests read the real server document, so editing its events, percentages, stack or dialogues
// can require new expectations below.
const std::string kShipped =
    std::string(SD_SOURCE_DIR) + "/server/advertisement_settings/com.stuntdrive.game.xml";

TEST_F(AdCheckTest, AcceptedDocumentsPrintTheirModel) {
    CheckRun run = adcheck({kShipped});
    ASSERT_EQ(run.status, 0) << run.err;
    // The parts are matched with their exact column spacing. A network's percentage appears as a
    // half-open range: UnityAd's 40 covers 0 up to but not including 40.
    for (const char* part :
         {"accepted: ", "brand: TorqueTower", "events (9):", "GameComplete -> GameComplete, skip count 0",
          "UnityAd        40  [0, 40)", "failure stack: AppLovin, UnityAd, Admob, Vungle, AdColony",
          "Admob.AdmobAdUnitBannerID -> AD_UNIT_ID_ANDROID = ca-app-pub-", "3 icon(s)",
          "update dialogue: live version 1.1, skip count 2", "privacy dialogue: link https://"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;

    // This document has neither a failure stack nor a SkipCount. It is still accepted with status
    // 0: the default stack is printed, and the missing count is only a warning on the error
    // stream.
    CheckRun defaults =
        adcheck({file("bare.xml", "<r><Advertisement Name=\"gamefail\"><AdvertisementType Name=\"Unknown\">"
                                  "<Percentage>1</Percentage></AdvertisementType></Advertisement></r>")});
    ASSERT_EQ(defaults.status, 0);
    EXPECT_NE(defaults.out.find("failure stack (default): Vungle, UnityAd, AppLovin, AdColony, Admob"),
              std::string::npos);
    EXPECT_NE(defaults.out.find("(written \"Unknown\")"), std::string::npos);
    EXPECT_NE(defaults.err.find("warning: Event gamefail has no SkipCount"), std::string::npos);
}

TEST_F(AdCheckTest, RejectedDocumentsSayWhichElementBrokeWhichRule) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // The explicit length 10 matters for the UTF-16 text: without it the string would end at the
    // first NUL. In the last case, 4 bytes of markup plus 4194301 spaces make 4194305 bytes, one
    // above 4194304.
    const Case cases[] = {
        {"<r><Advertisement Name=\"GameFail\"><AdvertisementType Name=\"Admob\"/></Advertisement></r>",
         "<r/Advertisement/AdvertisementType> lacks the mandatory child <Percentage>"},
        {"<r><Advertisement Name=\"GameFail\">", "not well-formed XML"},
        {"<r a=\"1\" a=\"2\"/>", "not well-formed XML: duplicate attribute at line 1"},
        {std::string("\xFF\xFE<\0r\0/\0>\0", 10), "UTF-16"},
        // A sound document one byte over the limit every source of the game shares.
        {"<r/>" + std::string((4 << 20) - 3, ' '), "bytes, over the limit of 4194304 bytes"},
    };
    for (const auto& c : cases) {
        CheckRun run = adcheck({file("doc.xml", c.text)});
        EXPECT_EQ(run.status, 1);
        // A refused document must print no part of its model, only the reason on the error stream.
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
    EXPECT_EQ(adcheck({(m_dir.path() / "missing.xml").string()}).status, 1);
}

TEST_F(AdCheckTest, SimulationPrintsEachNetworksShare) {
    CheckRun run = adcheck({kShipped, "--simulate", "gamefail", "3000", "--seed", "5"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Skip count 1: every other occurrence shows nothing; the rest split 50/25/25.
    EXPECT_NE(run.out.find("simulation: 3000 occurrences of GameFail (skip count 1"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("NONE             1500  50.00%"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("UnityAd"), std::string::npos);
    const std::string shares = run.out.substr(run.out.find("simulation:"));
    EXPECT_EQ(shares.find("Admob"), std::string::npos) << "GameFail has no Admob candidate";

    // An event the game knows that the document leaves out shows nothing.
    const std::string onlyGameFail = file("gamefail.xml", "<r><Advertisement Name=\"GameFail\"><SkipCount>0</SkipCount>"
                                                          "<AdvertisementType Name=\"Admob\"><Percentage>1</Percentage>"
                                                          "</AdvertisementType></Advertisement></r>");
    CheckRun absent = adcheck({onlyGameFail, "--simulate", "GameStart", "10"});
    ASSERT_EQ(absent.status, 0) << absent.err;
    EXPECT_NE(absent.out.find("not configured in this document"), std::string::npos);
    EXPECT_NE(absent.out.find("NONE               10  100.00%"), std::string::npos) << absent.out;

    // A name the game does not know is a mistake on the command line, not an event that shows nothing.
    for (const char* name : {"Nope", "Intermission", "Default"}) {
        CheckRun unknown = adcheck({kShipped, "--simulate", name, "10"});
        EXPECT_EQ(unknown.status, 2) << name;
        EXPECT_TRUE(unknown.out.empty());
        EXPECT_NE(unknown.err.find(std::string("unknown event \"") + name + "\" for --simulate; the events are GameStart, "),
                  std::string::npos) << unknown.err;
    }
}

TEST_F(AdCheckTest, ADocumentWithoutAdvertisementElementsSaysSo) {
    // The brand list is well-formed and breaks no rule of a settings document, but it is not one.
    CheckRun run = adcheck({std::string(SD_SOURCE_DIR) + "/server/advertisement_settings/ApplicationBrands.xml"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("events (0): the document has no <Advertisement> element"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("has no <Advertisement> element: read as a settings document it configures no event"),
              std::string::npos) << run.err;
}

TEST_F(AdCheckTest, HelpPrintsTheUsageAndTheRulesOfTheGame) {
    for (const char* help : {"--help", "-h"}) {
        CheckRun run = adcheck({help});
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.err.empty());
        EXPECT_NE(run.out.find("usage: stuntdrive-adcheck"), std::string::npos);
        EXPECT_NE(run.out.find("at most 4194304 bytes"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("nested\n  at most 256 deep"), std::string::npos) << run.out;
    }
}

TEST_F(AdCheckTest, BadCommandLinesPrintTheUsage) {
    // In order: no arguments, two documents, a missing count, a zero count, a count that is no
    // number, and an unknown flag.
    const std::vector<std::vector<std::string>> bad = {{},
                                                       {"a.xml", "b.xml"},
                                                       {kShipped, "--simulate", "GameFail"},
                                                       {kShipped, "--simulate", "GameFail", "0"},
                                                       {kShipped, "--simulate", "GameFail", "lots"},
                                                       {kShipped, "--verbose"}};
    for (const auto& args : bad) {
        CheckRun run = adcheck(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage: stuntdrive-adcheck"), std::string::npos);
    }
}

} // namespace
