// Thousands of damaged and hostile documents through the reader: each one is read or rejected
// with a reason, never a crash, a hang or a model that breaks the draw's invariants.
#include "AdsTestSupport.h"
#include "game/ads/AdSettingsReader.h"
#include "game/ads/AdvertisementHandler.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using game::AdSettingsReader;

// The seed is read from the source tree, so the tests need the sources at SD_SOURCE_DIR when they
// run.
std::string shippedDocument() {
    return ads_test::readFile(std::filesystem::path(SD_SOURCE_DIR) /
                              "server/advertisement_settings/com.stuntdrive.game.xml");
}

// The invariants every accepted model keeps.
void expectSound(const game::AdSettingsModel& model, const std::string& what) {
    // The ranges must join without gaps or overlaps, starting at 0. Weights of 70 and 30 give
    // 0..70 and 70..100, and the maximum is 100. The ASSERT macros leave only this function, so
    // the caller goes on to its next document.
    for (const auto& event : model.AdEvents) {
        ASSERT_FALSE(event.Advertisements.empty()) << what;
        int start = 0;
        for (const auto& c : event.Advertisements) {
            ASSERT_GE(c.Percentage, 0) << what;
            ASSERT_EQ(c.RandomRangeStart, start) << what;
            ASSERT_EQ(c.RandomRangeEnd, start + c.Percentage) << what;
            start = c.RandomRangeEnd;
        }
        ASSERT_EQ(event.MaximumPercentage, start) << what;
    }
    ASSERT_FALSE(model.FailureStack.empty()) << what;
}

struct Outcome {
    int accepted = 0;
    int rejected = 0;
};

// Either outcome passes, as long as an accepted model is sound and a rejection has a reason. The
// label `what` names the input in a failure, since the text itself can be megabytes long.
void check(const std::string& text, const std::string& what, Outcome& outcome) {
    auto result = AdSettingsReader::readText(text);
    if (result.model) {
        ++outcome.accepted;
        expectSound(*result.model, what);
    } else {
        ++outcome.rejected;
        ASSERT_FALSE(result.error.empty()) << what;
        // The limit also stops a reason from quoting a huge input in full.
        ASSERT_LT(result.error.size(), 1000u) << "a reason stays one readable line: " << what;
    }
}

TEST(AdDocumentRobustnessTest, MutatedDocumentsAreReadOrRejected) {
    const std::string seed = shippedDocument();
    // Guards the mutations below as well: an empty seed would make pick wrap around.
    ASSERT_GT(seed.size(), 1000u);
    // A fixed seed repeats the same mutations on every run, so the number in a failure's label
    // leads back to its document.
    std::mt19937 rng(20240601);
    // Gives an index from 0 to n - 1. n must not be 0, because n - 1 would wrap to the largest
    // size_t.
    auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    Outcome outcome;

    // The length stays below the seed's size, so at least the last byte is always cut off.
    for (int i = 0; i < 1500; ++i)
        check(seed.substr(0, pick(seed.size())), "truncation " + std::to_string(i), outcome);

    for (int i = 0; i < 2500; ++i) {
        std::string text = seed;
        // One to eight bytes are overwritten with arbitrary values. The same place can be hit
        // twice, and a byte can get the value it already had.
        const int flips = 1 + static_cast<int>(pick(8));
        for (int f = 0; f < flips; ++f)
            text[pick(text.size())] = static_cast<char>(pick(256));
        check(text, "byte flips " + std::to_string(i), outcome);
    }

    // Pieces of the document moved elsewhere: elements in the wrong sections, duplicated, cut.
    for (int i = 0; i < 1500; ++i) {
        std::string text = seed;
        // The piece is copied, up to 399 bytes and fewer near the end of the text, and the
        // original stays where it was. A splice therefore duplicates content and can also split a
        // tag in two.
        const std::size_t from = pick(text.size());
        const std::string piece = text.substr(from, pick(400));
        text.insert(pick(text.size()), piece);
        check(text, "splice " + std::to_string(i), outcome);
    }
    // Both bounds keep the test meaningful: if nearly all of the 5500 documents went one way, the
    // other path would hardly be tried.
    EXPECT_GT(outcome.accepted, 50) << "some mutations land where the reader does not look";
    EXPECT_GT(outcome.rejected, 1000);
}

TEST(AdDocumentRobustnessTest, HostileShapesAreHandled) {
    Outcome outcome;
    const std::string event = ads_test::event("GameComplete", 0, {{"Admob", 1}});
    // Wraps the inner text in `depth` elements. At 200000 levels, code that recursed once per
    // level could run out of stack.
    auto nested = [](int depth, const std::string& inner) {
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            open += "<n>";
            close += "</n>";
        }
        return open + inner + close;
    };
    // 2 << 20 is 2097152 characters, used below as a name, a brand and a number.
    const std::string huge(2 << 20, 'x');
    // Each entity repeats the one before ten times: a is 10 characters, b 100, c 1000 and d 10000.
    // The four references to d in the document would expand to 40000.
    const std::string laughs =
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>";
    // The two weights of 2147483647 would overflow a 32-bit sum, and the other extreme is a
    // negative weight, which no accepted model may hold. The string built with length 12 needs
    // that length, or it would end at its embedded zero byte.
    const std::string cases[] = {
        ads_test::document(nested(200000, event)),
        ads_test::document(nested(200000, "")),
        "<r>" + nested(100000, "<Advertisement Name=\"x\">") + "</r>",
        ads_test::document("<ApplicationBrandName Value=\"" + huge + "\"/>" + event),
        ads_test::document("<Advertisement Name=\"" + huge + "\"><AdvertisementType Name=\"" + huge +
                           "\"><Percentage>1</Percentage></AdvertisementType></Advertisement>"),
        ads_test::document("<AdShowDelay Value=\"" + huge + "\"/>" + event),
        laughs + "<r><ApplicationBrandName Value=\"&d;&d;&d;&d;\"/>" + event + "</r>",
        "<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r><ApplicationBrandName Value=\"&xxe;\"/>" + event +
            "</r>",
        ads_test::document("<ApplicationBrandName Value=\"&#0;&#x110000;&#xD800;&unknown;&amp\"/>" + event),
        ads_test::document("<Advertisement Name=\"a\" Name=\"b\"><AdvertisementType "
                           "Name=\"Admob\"><Percentage>1</Percentage></AdvertisementType></Advertisement>"),
        ads_test::document(
            ads_test::event("GameComplete", 0, {{"Admob", 2147483647}, {"Vungle", 2147483647}})),
        ads_test::document(
            "<Advertisement Name=\"GameComplete\"><SkipCount>-2147483648</SkipCount><AdvertisementType "
            "Name=\"Admob\"><Percentage>-2147483648</Percentage></AdvertisementType></Advertisement>"),
        std::string("<r>\0<x/></r>", 12),
        "\xEF\xBB\xBF<r/>",
        "\xFF\xFE<\0r\0/\0>\0",
        "",
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        check(cases[i], "hostile shape " + std::to_string(i), outcome);

    // Thousands of events, candidates and icons: bounded work, and the model holds them all.
    std::string many;
    // The events are all identical, so the count below also shows that repeated names are kept and
    // not merged.
    for (int i = 0; i < 20000; ++i)
        many += event;
    auto result = AdSettingsReader::readText(ads_test::document(many));
    ASSERT_TRUE(result.model);
    EXPECT_EQ(result.model->AdEvents.size(), 20000u);
}

// The reader tests above call a static function and need no engine; the handler works on the
// stored local copy and runs with one.
class AdDocumentRobustnessWithEngineTest : public testing_support::EngineTest {};

TEST_F(AdDocumentRobustnessWithEngineTest, ARejectedDownloadNeverDisturbsTheSettingsInForce) {
    const std::string seed = shippedDocument();
    // Puts a good document in force first, so that there are settings a rejected download could
    // disturb.
    ads_test::writeLocalCopy(seed);
    game::AdvertisementHandler* handler = game::AdvertisementHandler::GetInstance();
    ASSERT_TRUE(handler);
    std::mt19937 rng(7);
    int replaced = 0;
    for (int i = 0; i < 300; ++i) {
        std::string text = seed;
        // Each round damages the original seed by one byte, so damage does not pile up. A '<' can
        // also land on another '<' and leave the text unchanged.
        text[std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(rng)] = '<';
        // Taken anew in every round, because an accepted document becomes the local copy that the
        // next rejection has to leave alone.
        const std::string before = ads_test::readFile(ads_test::localCopyPath());
        const std::size_t eventsBefore = handler->AdEvents.size();
        if (handler->ReadFileFromXMLData(text)) {
            ++replaced;
            // An accepted download is stored byte for byte, not written out again from the model.
            EXPECT_EQ(ads_test::readFile(ads_test::localCopyPath()), text);
        } else {
            EXPECT_EQ(ads_test::readFile(ads_test::localCopyPath()), before);
            // The handler pointer from before the loop is still used here: a new document changes
            // the model inside the same handler.
            EXPECT_EQ(handler->AdEvents.size(), eventsBefore);
        }
        // The choice keeps working on whatever model is in force.
        handler->GetAdTypeToShowAtAdEvent(game::AdvertisementEventType::GameComplete);
    }
    // At least one document must have been rejected, or the branch this test is about would never
    // have run.
    EXPECT_LT(replaced, 300);
}

} // namespace
