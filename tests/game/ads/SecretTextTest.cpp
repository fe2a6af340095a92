// Keys in the log: all but their last four characters hidden, and the text stays UTF-8.

#include "game/ads/SecretText.h"

#include "game/state/StrictXml.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

TEST(SecretText, HidesAllButTheLastFourCharactersAndNeverCutsACharacter) {
    struct Case {
        const char* key;
        const char* logged;
    };
    const Case cases[] = {
        {"ca-app-pub-3940256099942544", "***********************2544"},
        {"ABCD", "****"},
        {"ab", "**"},
        {"", ""},
        // A character of two bytes among the last four, and one before them.
        {"INTERSTITIAL-482\xcf\x98" "936", "****************\xcf\x98" "936"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "**\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "****"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::SecretText::masked(c.key), c.logged) << c.key;
}

TEST(SecretText, AMaskedDocumentWithAWideCharacterInAKeyStillReads) {
    const std::string document =
        "<Advertisement><AdvertisementIDName><Value>INTERSTITIAL-482\xcf\x98" "936</Value>"
        "</AdvertisementIDName></Advertisement>";
    const std::string logged = game::SecretText::maskedDocument(document);
    EXPECT_NE(logged.find("****************\xcf\x98" "936"), std::string::npos) << logged;
}

// Every identifier value of a logged document hidden but for its last four characters, and the
// logged text a document the strict reader takes.
void expectEveryValueHidden(const std::string& logged) {
    pugi::xml_document masked;
    ASSERT_EQ(game::state::StrictXml::parse(logged, masked), std::nullopt) << logged;
    for (pugi::xpath_node hit : masked.select_nodes("//AdvertisementIDName/Value")) {
        const std::string value = hit.node().child_value();
        EXPECT_GE(value.find_first_not_of('*'), game::SecretText::shownFrom(value)) << value;
    }
}

TEST(SecretText, AnIdentifierInsideAnIdentifierIsHiddenWithItsOuterValue) {
    // 183 bytes from a server: a Value that holds another AdvertisementIDName and Value, twice over.
    std::ifstream file(std::filesystem::path(SD_SOURCE_DIR) / "tests/data/masking/identifier-inside-identifier.xml",
                       std::ios::binary);
    ASSERT_TRUE(file);
    const std::string nested{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_EQ(nested.size(), 183u);
    const std::string logged = game::SecretText::maskedDocument(nested);
    EXPECT_EQ(logged, "<AdvertisementIDName><Value>****pp-p</Value></AdvertisementIDName>\n");
    expectEveryValueHidden(logged);

    struct Case {
        const char* document;
        const char* logged; // the whole logged text: everything but the values stays as it arrived
    };
    const Case cases[] = {
        {"<A>\n  <AdvertisementIDName Name=\"k\"><Value>ABCDEFGH</Value></AdvertisementIDName>\n</A>",
         "<A>\n  <AdvertisementIDName Name=\"k\"><Value>****EFGH</Value></AdvertisementIDName>\n</A>"},
        // Entities and character sections are read, then hidden; shown characters are escaped.
        {"<A><AdvertisementIDName><Value>k&amp;y<![CDATA[12<&>]]></Value></AdvertisementIDName></A>",
         "<A><AdvertisementIDName><Value>****2&lt;&amp;&gt;</Value></AdvertisementIDName></A>"},
        {"<A><AdvertisementIDName><Value/><Value>1<!--secret-->2</Value></AdvertisementIDName></A>",
         "<A><AdvertisementIDName><Value/><Value>**</Value></AdvertisementIDName></A>"},
        // A Value elsewhere is no identifier and stays as it is.
        {"<A><Percentage><Value>12345678</Value></Percentage></A>",
         "<A><Percentage><Value>12345678</Value></Percentage></A>"},
        {"<A><AdvertisementIDName><Value>x<AdvertisementIDName><Value>a</Value><Value>b</Value>"
         "</AdvertisementIDName>y</Value><Value>LASTONE</Value></AdvertisementIDName></A>",
         "<A><AdvertisementIDName><Value>****</Value><Value>***TONE</Value></AdvertisementIDName></A>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::SecretText::maskedDocument(c.document), c.logged) << c.document;
        expectEveryValueHidden(c.logged);
    }
}

TEST(SecretText, ValuesAreFoundWhereverTheyFallInALargeDocument) {
    // The parser reads a large document in slices of 64 KB: values before, across and after the
    // edges of slices are all found at their places.
    std::string document = "<A>", expected = "<A>";
    for (int i = 0; i < 3000; ++i) {
        const std::string key = "KEY-" + std::to_string(100000 + i) + "-WXYZ";
        const std::string padding(static_cast<std::size_t>(i % 37), ' ');
        document += padding + "<AdvertisementIDName><Value>" + key + "</Value></AdvertisementIDName>\n";
        expected += padding + "<AdvertisementIDName><Value>" + std::string(key.size() - 4, '*') + "WXYZ</Value>" +
                    "</AdvertisementIDName>\n";
    }
    document += "</A>";
    expected += "</A>";
    ASSERT_GT(document.size(), 3u * 64 * 1024);
    EXPECT_EQ(game::SecretText::maskedDocument(document), expected);
}

TEST(SecretText, ADocumentTooDeepIsShownByItsSizeAndReasonOnly) {
    std::string deep = "<AdvertisementIDName><Value>SECRETKEY1</Value>";
    for (int i = 0; i < 20000; ++i) deep += "<a>";
    for (int i = 0; i < 20000; ++i) deep += "</a>";
    deep += "</AdvertisementIDName>";
    const std::string logged = game::SecretText::maskedDocument(deep);
    EXPECT_EQ(logged, "(" + std::to_string(deep.size()) +
                          " bytes, not read: elements are nested deeper than 256 at line 1)");
}

} // namespace
