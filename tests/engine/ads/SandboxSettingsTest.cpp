/*
 * Checks how the ad sandbox's XML settings are read, first as plain text and then as a resource of
 * a running engine. The parser either returns settings, with defaults for whatever is not given,
 * or returns nothing and fills in an error text. The engine test writes the resource and restarts,
 * because settings written while an engine runs are meant for the next one.
 */
#include "engine/ads/SandboxSettings.h"

#include "engine/ads/AdSandbox.h"
#include "tests/support/ResourceDir.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using engine::ads::SandboxSettings;
using engine::ads::ShowResult;

TEST(SandboxSettingsTest, ReadsEveryAttributeAndKeepsDefaultsForTheRest) {
    // Passed by reference and filled in when parsing fails, so a failed assertion can print the
    // reason.
    std::string error;
    auto settings = SandboxSettings::parse(R"(<AdSandbox CloseAfterSeconds="1.5">
        <Network Name="Vungle" Fill="false" LoadSeconds="2" Rewarded="Skipped" ExpireSeconds="30" BannerFill="0"/>
        <Network Name="AdMob"/>
      </AdSandbox>)",
                                           error);
    ASSERT_TRUE(settings) << error;
    EXPECT_DOUBLE_EQ(settings->closeAfterSeconds, 1.5);
    const auto& vungle = settings->network("Vungle");
    EXPECT_FALSE(vungle.fill);
    // The text says BannerFill="0" and Fill="false", so both spellings have to be read as false.
    EXPECT_FALSE(vungle.bannerFill);
    EXPECT_DOUBLE_EQ(vungle.loadSeconds, 2.0);
    EXPECT_EQ(vungle.rewarded, ShowResult::Skipped);
    EXPECT_DOUBLE_EQ(vungle.expireSeconds, 30.0);
    // Listed without attributes, or not listed at all: the defaults.
    for (const char* name : {"AdMob", "AppLovin"}) {
        EXPECT_TRUE(settings->network(name).fill) << name;
        EXPECT_EQ(settings->network(name).rewarded, ShowResult::Finished) << name;
    }
}

TEST(SandboxSettingsTest, RejectsWhatItCannotRead) {
    struct Case {
        const char* text;
        // A word the error must contain, so that a rejection for some other reason does not pass.
        const char* says;
    };
    // "1e9" is a valid number, so its rejection shows that load times have an upper limit. "nan"
    // needs care because comparisons such as `nan < 0` are false, so a plain range check could let
    // it through.
    const Case cases[] = {
        {"<AdSandbox>", "well-formed"},
        {"<Sandbox/>", "AdSandbox"},
        {R"(<AdSandbox><Network Fill="true"/></AdSandbox>)", "Name"},
        {R"(<AdSandbox><Network Name="AdMob" Fill="maybe"/></AdSandbox>)", "Fill"},
        {R"(<AdSandbox><Network Name="AdMob" LoadSeconds="-1"/></AdSandbox>)", "LoadSeconds"},
        {R"(<AdSandbox><Network Name="AdMob" LoadSeconds="1e9"/></AdSandbox>)", "LoadSeconds"},
        {R"(<AdSandbox><Network Name="AdMob" LoadSeconds="nan"/></AdSandbox>)", "LoadSeconds"},
        {R"(<AdSandbox><Network Name="AdMob" Rewarded="Sometimes"/></AdSandbox>)", "Rewarded"},
        {R"(<AdSandbox CloseAfterSeconds="soon"/>)", "CloseAfterSeconds"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SandboxSettings::parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

class SandboxResourceTest : public testing_support::EngineTest {};

TEST_F(SandboxResourceTest, TheResourceIsReadAndABrokenOneLeavesTheDefaults) {
    testing_support::ResourceDir resources;
    resources.write("AdSandbox.xml",
                    R"(<AdSandbox CloseAfterSeconds="7"><Network Name="AdMob" Fill="false"/></AdSandbox>)");
    // Comes after the resource is written, since the new engine is the one that reads it.
    restart();
    auto& sandbox = engine::ads::AdSandbox::of(engine());
    EXPECT_DOUBLE_EQ(sandbox.settings().closeAfterSeconds, 7.0);
    EXPECT_FALSE(sandbox.settings().network("AdMob").fill);

    resources.write("AdSandbox.xml", "<AdSandbox><Network Name=\"AdMob\" Fill=\"perhaps\"/></AdSandbox>");
    restart();
    // Fetched again because the restart replaced the engine that the earlier reference belonged
    // to.
    auto& fresh = engine::ads::AdSandbox::of(engine());
    // True is the default: neither the broken file nor the Fill="false" of the first one has any
    // effect here.
    EXPECT_TRUE(fresh.settings().network("AdMob").fill);
    EXPECT_TRUE(log().contains("Ad sandbox: the AdSandbox resource is ignored", engine::LogLevel::Warning));
}
