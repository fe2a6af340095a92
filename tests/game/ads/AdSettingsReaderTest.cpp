#include "game/ads/AdSettingsReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

using game::AdSettingsReader;
using game::AdvertisementEventType;
using game::AdvertisementType;

// XML allows one root element, so fragments with several siblings need this wrapper. The root's
// name turns up in the element paths of error texts, and some expected reasons spell it out.
AdSettingsReader::Result readDoc(const std::string& body) {
    return AdSettingsReader::readText("<Root>" + body + "</Root>");
}

// A valid event that tests add to a body when the rule they look at concerns something else. Its
// weight of 1 gives it the range 0 to 1.
const char* const kOneEvent =
    R"(<Advertisement Name="GameComplete"><AdvertisementType Name="Admob"><Percentage>1</Percentage></AdvertisementType></Advertisement>)";

TEST(AdSettingsReaderTest, RejectsEveryBrokenRuleAndNamesTheElement) {
    struct Case {
        const char* rule;
        std::string body;
        const char* reasonPart;
    };
    const Case cases[] = {
        {"brand without Value", "<ApplicationBrandName/>",
         "ApplicationBrandName> lacks the mandatory attribute \"Value\""},
        {"delay not decimal", R"(<AdShowDelay Value="soon"/>)", "AdShowDelay> holds \"soon\""},
        // A decimal from outside is digits with at most one point: "1e2" is not 100 seconds.
        {"delay with an exponent", R"(<AdShowDelay Value="1e2"/>)",
         "AdShowDelay> holds \"1e2\", which is not a decimal number (digits with at most one point; no exponent"},
        {"icon delay with an exponent", R"(<AdvertisementIcons><DelayPerAd Value=" 3E1 "/></AdvertisementIcons>)",
         "DelayPerAd> holds \" 3E1 \""},
        {"live version infinite",
         R"(<UpdateVersionDialogue><SkipCount>1</SkipCount><Text>t</Text><LiveVersion Value="inf"/></UpdateVersionDialogue>)",
         "LiveVersion> holds \"inf\""},
        {"information version not a number",
         "<InformationDialogue><Text>t</Text><Heading>h</Heading><InformationVersion>nan</"
         "InformationVersion></InformationDialogue>",
         "InformationVersion> holds \"nan\""},
        {"delay with two points", R"(<AdShowDelay Value="1.2.3"/>)", "AdShowDelay> holds \"1.2.3\""},
        {"icon delay without Value", "<AdvertisementIcons><DelayPerAd/></AdvertisementIcons>",
         "DelayPerAd> lacks"},
        {"text among the icons", "<AdvertisementIcons><Icons>x<A/></Icons></AdvertisementIcons>",
         "holds a text where only elements"},
        {"icon without Value", "<AdvertisementIcons><Icons><A><Icon/></A></Icons></AdvertisementIcons>",
         "Icon> lacks"},
        {"event without Name", "<Advertisement/>",
         "<Root/Advertisement> lacks the mandatory attribute \"Name\""},
        {"comment inside an event",
         R"(<Advertisement Name="GameFail"><!-- no --><AdvertisementType Name="Admob"><Percentage>1</Percentage></AdvertisementType></Advertisement>)",
         "holds a comment where only elements"},
        {"candidate without Name",
         R"(<Advertisement Name="GameFail"><AdvertisementType><Percentage>1</Percentage></AdvertisementType></Advertisement>)",
         "AdvertisementType> lacks the mandatory attribute"},
        {"candidate without Percentage",
         R"(<Advertisement Name="GameFail"><AdvertisementType Name="Admob"/></Advertisement>)",
         "lacks the mandatory child <Percentage>"},
        {"percentage not an integer",
         R"(<Advertisement Name="GameFail"><AdvertisementType Name="Admob"><Percentage>1.5</Percentage></AdvertisementType></Advertisement>)",
         "Percentage> holds \"1.5\", which is not a 32-bit integer"},
        {"event without candidates",
         std::string(kOneEvent) +
             R"(<Advertisement Name="GameFail"><SkipCount>1</SkipCount></Advertisement>)",
         "<Root/Advertisement[2]> (event \"GameFail\") has no <AdvertisementType>"},
        {"weights past 32 bits",
         R"(<Advertisement Name="GameFail"><AdvertisementType Name="Admob"><Percentage>2147483647</Percentage></AdvertisementType><AdvertisementType Name="Vungle"><Percentage>1</Percentage></AdvertisementType></Advertisement>)",
         "add up to more than 2147483647"},
        {"failure stack entry without Name", "<FailureStack><AdvertisementType/></FailureStack>",
         "lacks the mandatory attribute \"Name\""},
        {"text in a failure stack", "<FailureStack>Admob</FailureStack>", "FailureStack> holds a text"},
        {"identifier entry without Name", "<AdvertisementIDs><AdvertisementID/></AdvertisementIDs>",
         "AdvertisementID> lacks"},
        {"identifier without Value",
         R"(<AdvertisementIDs><AdvertisementID Name="Admob"><AdvertisementIDName Name="AdmobAdUnitBannerID"/></AdvertisementID></AdvertisementIDs>)",
         "lacks the mandatory child <Value>"},
        {"update dialogue without Text",
         "<UpdateVersionDialogue><SkipCount>1</SkipCount></UpdateVersionDialogue>",
         "lacks the mandatory child <Text>"},
        {"update version without Value",
         "<UpdateVersionDialogue><SkipCount>1</SkipCount><Text>t</Text><LiveVersion/></"
         "UpdateVersionDialogue>",
         "LiveVersion> lacks"},
        {"information version not decimal",
         "<InformationDialogue><Text>t</Text><Heading>h</Heading><InformationVersion>v1</"
         "InformationVersion></InformationDialogue>",
         "InformationVersion> holds \"v1\""},
        {"privacy without link", "<PrivacyDialogue><Text>t</Text></PrivacyDialogue>",
         "lacks the mandatory child <PrivacyURL>"},
    };
    for (const auto& c : cases) {
        auto result = readDoc(c.body);
        EXPECT_FALSE(result.model) << c.rule;
        EXPECT_NE(result.error.find(c.reasonPart), std::string::npos) << c.rule << ": " << result.error;
    }
    auto broken = AdSettingsReader::readText("<Root><Advertisement Name=\"x\"></Root>");
    EXPECT_FALSE(broken.model);
    EXPECT_NE(broken.error.find("not well-formed"), std::string::npos);
}

// The hostile documents of tests/data/hostile (also where the settings fuzzer starts from).
TEST(AdSettingsReaderTest, OnlyWellFormedUtf8IsReadAndEachRefusalSaysWhyOnOneLine) {
    struct Case {
        const char* file;
        const char* reason;
    };
    // The reasons come from different stages. Errors of the XML syntax carry the parser's words
    // and a position. A document type declaration, a foreign encoding and a processing instruction
    // among elements are refused with words of the reader's own, although XML itself would allow
    // them. The two Latin-1 files differ in this way: one is refused for the encoding it declares,
    // the other for bytes that are not valid UTF-8.
    const Case cases[] = {
        {"raw-ampersand-in-text.xml", "not well-formed XML: invalid token at line 2, column 175"},
        {"raw-ampersand-in-attribute.xml", "not well-formed XML: invalid token at line 2, column 55"},
        {"less-than-in-attribute.xml", "not well-formed XML: invalid token at line 2"},
        {"duplicate-attribute.xml", "not well-formed XML: duplicate attribute at line 2"},
        {"two-roots.xml", "not well-formed XML: junk after document element at line 3"},
        {"text-before-root.xml", "not well-formed XML: syntax error at line 1, column 1"},
        {"text-after-root.xml", "not well-formed XML: junk after document element at line 3"},
        {"declaration-after-root.xml", "not well-formed XML: junk after document element at line 2"},
        {"pi-inside-advertisement.xml", "holds a processing instruction where only elements may stand"},
        {"captive-portal.html", "not well-formed XML: invalid token at line 1"},
        {"entity-bomb.xml", "a document type declaration, which is not allowed"},
        {"external-entity.xml", "a document type declaration, which is not allowed"},
        {"declared-latin1.xml", "declares the encoding \"ISO-8859-1\"; only UTF-8 documents are read"},
        {"latin1-bytes.xml", "not well-formed XML: invalid token at line 1"},
        {"surrogate-bytes.xml", "not well-formed XML: invalid token at line 1"},
        {"utf16-le-with-bom.xml", "UTF-16 text (byte order mark)"},
        {"utf16-be-without-bom.xml", "UTF-16 or binary data"},
    };
    // The folder is found through the source directory, so the test does not depend on where it is
    // started.
    const std::filesystem::path folder = std::filesystem::path(SD_SOURCE_DIR) / "tests/data/hostile";
    std::set<std::string> named;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        named.insert(c.file);
        // Binary mode keeps the bytes as they are. A translation of line ends would damage the
        // UTF-16 files and could shift the columns in the expected reasons.
        std::ifstream file(folder / c.file, std::ios::binary);
        ASSERT_TRUE(file);
        // The braces matter: with parentheses this line could be parsed as the declaration of a
        // function.
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        auto result = AdSettingsReader::readText(text);
        EXPECT_FALSE(result.model);
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        // The text ends up in a log made of single lines, so even a parser message has to come
        // without a line feed.
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
    // The check in the other direction: a file added to the folder without a row in the table
    // fails here, so none goes untested.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_TRUE(named.count(entry.path().filename().string())) << entry.path() << " has no expected reason";

    // The same documents written properly are read, attribute values in their escaped form.
    auto sound = readDoc(std::string(kOneEvent) + R"(<ApplicationBrandName Value="Torque&amp;Tower &lt;3"/>)"
                                                  "<PrivacyDialogue><Text>Terms &amp; conditions</Text>"
                                                  "<PrivacyURL>https://example.com/p</PrivacyURL></PrivacyDialogue>");
    ASSERT_TRUE(sound.model) << sound.error;
    // Attribute values stay escaped in the model, while element text is decoded, as the next check
    // shows with the same ampersand. Code that uses an attribute value has to decode it itself.
    EXPECT_EQ(sound.model->ApplicationBrandNameSTR, "Torque&amp;Tower &lt;3");
    EXPECT_EQ(sound.model->privacy->Text, "Terms & conditions");
    // The document has no event either, so an empty set of events is no reason to refuse one. The
    // last hex escape ends at the angle bracket, which is not a hex digit.
    EXPECT_TRUE(AdSettingsReader::readText("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>").model)
        << "a UTF-8 byte order mark and declaration are fine";
}

TEST(AdSettingsReaderTest, EventsMapNamesIgnoringCaseAndLayRangesEndToEnd) {
    // One document gathers the lenient rules: names in any case, spaces around a number, an
    // unknown event, an unknown network, a skip count that is not a number, a negative weight, a
    // foreign element beside the candidates and an event below another element.
    auto result = readDoc(R"(
        <Advertisement Name="GAMECOMPLETE"><SkipCount> 2 </SkipCount>
          <AdvertisementType Name="AdMob"><Percentage>70</Percentage></AdvertisementType>
          <AdvertisementType Name="SomeNewNetwork"><Percentage>30</Percentage></AdvertisementType>
          <AdvertisementType Name="none"><Percentage>-5</Percentage></AdvertisementType>
          <Extra/>
        </Advertisement>
        <Advertisement Name="BonusRound"><SkipCount>often</SkipCount>
          <AdvertisementType Name="vungle"><Percentage>10</Percentage></AdvertisementType>
        </Advertisement>
        <Nested><Advertisement Name="gamefail"><AdvertisementType Name="ICONAD"><Percentage>0</Percentage></AdvertisementType></Advertisement></Nested>)");
    ASSERT_TRUE(result.model) << result.error;
    const auto& events = result.model->AdEvents;
    // Three events come from three depths and spellings. The nested one counts like the others and
    // keeps its place in document order.
    ASSERT_EQ(events.size(), 3u);

    EXPECT_EQ(events[0].RawName, "GAMECOMPLETE");
    EXPECT_EQ(events[0].DefinedName, AdvertisementEventType::GameComplete);
    // The spaces around the 2 are dropped before it is read.
    EXPECT_EQ(events[0].SkipCount, 2);
    ASSERT_EQ(events[0].Advertisements.size(), 3u);
    struct Range {
        AdvertisementType type;
        int start, end;
    };
    // Each range starts where the one before ended. Weight 70 gives 0 to 70 and weight 30 gives 70
    // to 100. The weight of -5 counts as zero, so its range is the empty 100 to 100 and does not
    // move the end back to 95.
    const Range ranges[] = {{AdvertisementType::Admob, 0, 70},
                            {AdvertisementType::Admob, 70, 100},
                            {AdvertisementType::NONE, 100, 100}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[0].Advertisements[i].Type, ranges[i].type) << i;
        EXPECT_EQ(events[0].Advertisements[i].RandomRangeStart, ranges[i].start) << i;
        EXPECT_EQ(events[0].Advertisements[i].RandomRangeEnd, ranges[i].end) << i;
    }
    // An unknown network is treated as Admob, but the name from the document is kept beside it.
    EXPECT_EQ(events[0].Advertisements[1].RawType, "SomeNewNetwork");
    // The total is the end of the last range, 70 + 30 + 0, and not the plain sum of 95.
    EXPECT_EQ(events[0].MaximumPercentage, 100);

    // An unknown event is kept under the Default type instead of being refused or dropped.
    EXPECT_EQ(events[1].DefinedName, AdvertisementEventType::Default);
    // A skip count that cannot be read becomes 0, unlike a percentage, which would have the
    // document rejected.
    EXPECT_EQ(events[1].SkipCount, 0);
    EXPECT_EQ(events[2].DefinedName, AdvertisementEventType::GameFail);
    EXPECT_EQ(events[2].Advertisements[0].Type, AdvertisementType::IconAd);
    // A sole candidate of weight 0 is accepted, so code that draws from the ranges has to cope
    // with a total of 0.
    EXPECT_EQ(events[2].MaximumPercentage, 0);
}

TEST(AdSettingsReaderTest, FailureStackSlotsFollowTheDocument) {
    struct Case {
        const char* what;
        std::string body;
        std::vector<AdvertisementType> stack;
    };
    using T = AdvertisementType;
    // Without any child element the built-in order of five networks applies. Otherwise every child
    // of every stack adds a slot, but only the AdvertisementType ones fill slots, from the front.
    // Other followed by Admob therefore makes two slots, Admob in the first and NONE in the
    // second. Stacks in different places feed one list, and the unknown name in the second one
    // becomes Admob.
    const Case cases[] = {
        {"none", "", {T::Vungle, T::UnityAd, T::AppLovin, T::AdColony, T::Admob}},
        {"only empty ones",
         "<FailureStack/><FailureStack></FailureStack>",
         {T::Vungle, T::UnityAd, T::AppLovin, T::AdColony, T::Admob}},
        {"another element leaves a slot at the end",
         R"(<FailureStack><Other/><AdvertisementType Name="Admob"/></FailureStack>)",
         {T::Admob, T::NONE}},
        {"spread over two",
         R"(<FailureStack><AdvertisementType Name="chartboost"/></FailureStack><X><FailureStack><AdvertisementType Name="Unknown"/></FailureStack></X>)",
         {T::Chartboost, T::Admob}},
    };
    for (const auto& c : cases) {
        auto result = readDoc(std::string(kOneEvent) + c.body);
        ASSERT_TRUE(result.model) << c.what << ": " << result.error;
        EXPECT_EQ(result.model->FailureStack, c.stack) << c.what;
    }
}

// When an element is repeated, which one counts depends on the section. The first brand name wins,
// and so does the first AdvertisementIcons element, but within that the last DelayPerAd does. Of
// two identifier entries for one network the later wins, while inside an entry the first value of
// a name does.
TEST(AdSettingsReaderTest, OtherSectionsFollowTheirFirstOrLastRule) {
    auto result = readDoc(R"(
        <ApplicationBrandName Value="Torque&amp;Tower"/><ApplicationBrandName Value="Second"/>
        <AdShowDelay Value=""/>
        <AdvertisementIcons>
          <DelayPerAd Value="3"/><DelayPerAd Value="4.5"/>
          <Icons><Ramp><Icon Value="http://h/a.png?x=1&amp;y=2"/><Deep><PlayStoreURL Value="https://s/a"/></Deep></Ramp><Bare/></Icons>
        </AdvertisementIcons>
        <AdvertisementIcons><DelayPerAd Value="99"/></AdvertisementIcons>
        <AdvertisementIDs>
          <AdvertisementID Name="Admob"><AdvertisementIDName Name="AdmobAdUnitBannerID"><Value>old</Value></AdvertisementIDName></AdvertisementID>
          <AdvertisementID Name="Admob">
            <AdvertisementIDName Name="AdmobAdUnitBannerID"><Value>ca-app-pub-1/1</Value></AdvertisementIDName>
            <AdvertisementIDName Name="AdmobAdUnitBannerID"><Value>ignored, not the first</Value></AdvertisementIDName>
          </AdvertisementID>
          <AdvertisementID Name="admob"><AdvertisementIDName Name="AdmobAdUnitInterstetialID"><Value>case matters</Value></AdvertisementIDName></AdvertisementID>
          <AdvertisementID Name="Vungle"><AdvertisementIDName Name="VungleAppIDs"><Value></Value></AdvertisementIDName></AdvertisementID>
        </AdvertisementIDs>
        <UpdateVersionDialogue><SkipCount>3</SkipCount><Text>New!</Text><LiveVersion Value="1.3"/></UpdateVersionDialogue>
        <UpdateVersionDialogue><SkipCount>5</SkipCount><Text>No version here</Text></UpdateVersionDialogue>
    )" + std::string(kOneEvent));
    ASSERT_TRUE(result.model) << result.error;
    const auto& m = *result.model;
    EXPECT_EQ(m.ApplicationBrandNameSTR, "Torque&amp;Tower") << "attribute values keep their escaped form";
    EXPECT_FALSE(m.adShowDelay) << "an empty delay leaves the asset's";
    ASSERT_TRUE(m.delayPerIconAd);
    // The 3 is overridden by the later 4.5 in the same element. The 99 stands in a second
    // AdvertisementIcons element and is not looked at.
    EXPECT_FLOAT_EQ(*m.delayPerIconAd, 4.5f);
    ASSERT_TRUE(m.icons);
    // The name of an icon's element is free, and each child of Icons makes an entry, even Bare,
    // which has neither an image nor a link.
    ASSERT_EQ(m.icons->size(), 2u);
    EXPECT_EQ((*m.icons)[0].IconURL, "http://h/a.png?x=1&amp;y=2");
    // The link lies one level deeper, inside Deep, so it is searched for below the icon and not
    // only among its direct children.
    EXPECT_EQ((*m.icons)[0].PlayStoreURL, "https://s/a");
    EXPECT_EQ((*m.icons)[1].IconURL, "");
    // Two settings remain from four entries. The two Admob entries yield one banner identifier,
    // and the one spelled "admob" is passed over, because network names are matched by case here,
    // unlike in events.
    ASSERT_EQ(m.identifiers.size(), 2u);
    // The reader translates the document's names into the keys of the settings, so the model does
    // not carry AdmobAdUnitBannerID.
    EXPECT_EQ(m.identifiers[0].setting, "AD_UNIT_ID_ANDROID");
    EXPECT_EQ(m.identifiers[0].value, "ca-app-pub-1/1");
    EXPECT_EQ(m.identifiers[1].setting, "VUNGLE_APP_ID_ANDROID");
    // An empty Value element still makes an entry. Only a Value that is absent gets the document
    // rejected.
    EXPECT_EQ(m.identifiers[1].value, "");
    ASSERT_TRUE(m.update);
    EXPECT_EQ(m.update->SkipCount, 3) << "a dialogue element without LiveVersion stores nothing";
    EXPECT_FLOAT_EQ(m.update->LiveVersion, 1.3f);
    // Sections the document leaves out stay unset, which lets the caller tell them from sections
    // with empty content.
    EXPECT_FALSE(m.information);
    EXPECT_FALSE(m.privacy);
}

} // namespace
