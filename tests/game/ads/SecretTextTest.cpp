// Keys in the log: all but their last four characters hidden, and the text stays UTF-8.

#include "game/ads/SecretText.h"

#include <gtest/gtest.h>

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

} // namespace
