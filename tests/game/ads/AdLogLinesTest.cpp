// What a settings document holds reaches the game's log file as part of one line: a value cannot
// add a line that reads like the game's own.
#include "AdsTestSupport.h"
#include "game/ads/AdvertisementHandler.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace ads_test;

class AdLogLinesTest : public testing_support::EngineTest {};

TEST_F(AdLogLinesTest, ALineBreakInAStoreLinkStaysInsideItsLine) {
    const auto logFile = dataDir() / "game.log";
    // The sink is added before the handler first exists, so the file also catches the lines
    // written while the document is read.
    ASSERT_TRUE(engine().log().addFileSink(logFile.string()));
    // The line feed is given as a character reference, because an XML parser turns a literal line
    // break inside an attribute into a space.
    writeLocalCopy(document(R"(<AdvertisementIcons><DelayPerAd Value="6"/><Icons><RampRush>)"
                            R"(<Icon Value="icons/ramp_rush.png"/>)"
                            R"(<PlayStoreURL Value="https://play.example/ramp&#10;error Error Initializing Ads"/>)"
                            R"(</RampRush></Icons></AdvertisementIcons>)" +
                            event("GameComplete", 0, {{"Admob", 100}})));
    ASSERT_TRUE(game::AdvertisementHandler::GetInstance());

    std::ifstream in(logFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    int linkLines = 0;
    for (const auto& line : lines) {
        // A value that broke out of its line would leave one starting with "error" here.
        EXPECT_TRUE(line.starts_with("info ")) << line;
        if (line.find("https://play.example/ramp") != std::string::npos) {
            ++linkLines;
            // The break is written out as two characters, a backslash and an n.
            EXPECT_EQ(line, "info URL https://play.example/ramp\\nerror Error Initializing Ads");
        }
    }
    // Without this count the loop would also pass if the link were never logged.
    EXPECT_EQ(linkLines, 1);
}

} // namespace
