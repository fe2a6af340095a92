#include "game/ads/AdvertisementHandler.h"

#include "AdsTestSupport.h"
#include "game/ads/AdInitializer.h"
#include "game/ads/ORVASettings.h"
#include "game/state/AtomicFile.h"
#include "game/state/StrictXml.h"
#include "tests/support/ResourceDir.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using namespace ads_test;
using game::AdInitializer;
using game::AdvertisementEventType;
using game::AdvertisementHandler;
using game::AdvertisementType;
using game::ORVASettings;

class AdvertisementHandlerTest : public testing_support::EngineTest {};

// GamePause appears in no other document here, so finding it in force proves that the settings
// came from the local copy.
const std::string kLocalDocument = document(event("GamePause", 0, {{"Vungle", 100}}));

TEST_F(AdvertisementHandlerTest, TheLocalCopyComesFirst) {
    writeLocalCopy(kLocalDocument);
    AdvertisementHandler* handler = AdvertisementHandler::GetInstance();
    ASSERT_TRUE(handler);
    ASSERT_EQ(handler->AdEvents.size(), 1u);
    EXPECT_EQ(handler->AdEvents[0].DefinedName, AdvertisementEventType::GamePause);
    // Reading from the local copy must not rewrite it, so the text is compared byte for byte.
    EXPECT_EQ(readFile(localCopyPath()), kLocalDocument);
    EXPECT_EQ(handler->PersistanceStoragePath, engine::app().persistentDataPath().string());
    EXPECT_EQ(AdvertisementHandler::GetInstance(), handler);
    // The two GetInstance calls create one handler, yet both log the return, because the creating
    // call also ends by returning the instance: one creation, two returns.
    EXPECT_EQ(log().countExact("Creating Ads Handler Instance"), 1);
    EXPECT_EQ(log().countExact("returning instance"), 2);
}

TEST_F(AdvertisementHandlerTest, WithoutAReadableLocalCopyThePackagedCopyIsReadAndSaved) {
    // The empty entry skips the write below and so leaves no file at all; the other entry writes
    // tags that are never closed. Both must lead to the packaged copy.
    for (const char* local : {"", "<Broken><Advertisement"}) {
        SCOPED_TRACE(*local ? "local copy not well-formed" : "no local copy");
        // The previous pass ended with a saved copy and a live handler. Both have to go before
        // GetInstance, or this pass would be served by what the last one left.
        restart();
        std::filesystem::remove(localCopyPath());
        if (*local) writeLocalCopy(local);
        AdvertisementHandler* handler = AdvertisementHandler::GetInstance();
        ASSERT_TRUE(handler);
        EXPECT_TRUE(
            log().contains("No File Found At Persistance Storage... Trying To Save Assets File To Storage",
                           engine::LogLevel::Error));
        EXPECT_GE(handler->AdEvents.size(), 9u) << "the shipped packaged copy";
        EXPECT_EQ(handler->ApplicationBrandNameSTR, "TorqueTower");
        // The copy written back is a document the next start reads the same way.
        const std::size_t events = handler->AdEvents.size();
        // The event count was taken as a plain number beforehand, because the handler pointer
        // belongs to the run that ends here.
        restart();
        ASSERT_TRUE(AdvertisementHandler::GetInstance());
        EXPECT_EQ(AdvertisementHandler::GetInstance()->AdEvents.size(), events);
        // The first start logged this very text, so the check counts on restart() also beginning a
        // fresh log. Its absence shows that the second start was served by the saved copy.
        EXPECT_FALSE(log().contains("No File Found"));
    }
}

TEST_F(AdvertisementHandlerTest, WithNothingToReadTheBuiltInDocumentServesFromTheNextStart) {
    // The empty resource directory has to exist before the restart, so that the new handler finds
    // no packaged copy when it is created.
    testing_support::ResourceDir empty;
    restart();
    AdvertisementHandler* handler = AdvertisementHandler::GetInstance();
    ASSERT_TRUE(handler);
    EXPECT_TRUE(log().contains("No File Found At Assets As Well... Trying To Save Hard Coded XML To Storage",
                               engine::LogLevel::Error));
    // The built-in text is only saved in this run, not applied: there are no events, and a lookup
    // answers NONE instead of failing.
    EXPECT_TRUE(handler->AdEvents.empty());
    EXPECT_EQ(handler->GetAdTypeToShowAtAdEvent(AdvertisementEventType::GameComplete),
              AdvertisementType::NONE);
    EXPECT_TRUE(log().contains("No Ad Event With Type GameComplete Added. Please Ad One(If Required)"));
    EXPECT_EQ(handler->FailureStack, game::AdSettingsModel::defaultFailureStack());
    EXPECT_EQ(readFile(localCopyPath()), AdvertisementHandler::GetFileXMLData());
    EXPECT_EQ(localCopyPath().filename(), "ANDROID_PACKAGE.xml")
        << "a missing identifiers asset names the file";

    // Nothing is written between the two starts, so the four events below can only come from the
    // built-in document that the first start saved.
    restart();
    handler = AdvertisementHandler::GetInstance();
    ASSERT_TRUE(handler);
    ASSERT_EQ(handler->AdEvents.size(), 4u);
    const char* names[] = {"GameComplete", "GameFail", "PlayButtonPress", "GameplayHome"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(handler->AdEvents[i].RawName, names[i]);
    // Index 2 is PlayButtonPress in the order checked above; events keep their document order.
    EXPECT_EQ(handler->AdEvents[2].Advertisements[0].Type, AdvertisementType::Chartboost);
    EXPECT_EQ(handler->AdEvents[0].MaximumPercentage, 100);
}

TEST_F(AdvertisementHandlerTest, ACopyThatIsNotReadInFullCountsAsMissingAndIsNeverSaved) {
    const std::string good = document(event("GameStart", 0, {{"AppLovin", 1}}));
    // Well-formed, but an event without candidates breaks a rule.
    const std::string breaksARule = document("<Advertisement Name=\"GameFail\"/>");
    // XML allows a bare ampersand only as the start of a reference, so this text has to be refused
    // by the strict reading even though its tags balance.
    const std::string notWellFormed = document("<ApplicationBrandName Value=\"a&b\"/>");
    // A sound document, one byte over the size every source shares.
    std::string oversized = good;
    // Spaces after the closing root tag keep the document well-formed, so its size is the only
    // possible ground for refusing it.
    oversized.resize(game::state::StrictXml::kMaxDocumentBytes + 1, ' ');
    struct Case {
        const char* what;
        // Without a value the file is not written: the local copy is then absent, or the resource
        // directory stays empty.
        std::optional<std::string> local, packaged;
        AdvertisementEventType inForce; // Default: no events this run
        std::string savedLocalCopy;     // empty: the packaged copy as written back
    };
    // The first three rows spoil only the local copy, so the packaged GameStart event takes over.
    // The last two leave no usable source: in the fifth, the local copy breaks a rule and the
    // packaged one is a byte too large, so no events are in force and the built-in text is saved.
    const Case cases[] = {
        {"local copy breaks a rule", breaksARule, good, AdvertisementEventType::GameStart, ""},
        {"local copy not well-formed", notWellFormed, good, AdvertisementEventType::GameStart, ""},
        {"local copy too large", oversized, good, AdvertisementEventType::GameStart, ""},
        {"packaged copy breaks a rule", std::nullopt, breaksARule, AdvertisementEventType::Default,
         AdvertisementHandler::GetFileXMLData()},
        {"packaged copy too large", breaksARule, oversized, AdvertisementEventType::Default,
         AdvertisementHandler::GetFileXMLData()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own resource directory, filled before the restart, so the handler
        // sees the packaged copy of this case alone.
        testing_support::ResourceDir resources;
        if (c.packaged) resources.write("ORVAAds/ManualXML/ANDROID_PACKAGE.xml", *c.packaged);
        restart();
        if (c.local) writeLocalCopy(*c.local);
        AdvertisementHandler* handler = AdvertisementHandler::GetInstance();
        ASSERT_TRUE(handler) << "creation never fails: the download of this run can still mend things";
        EXPECT_TRUE(log().contains("No File Found At Persistance Storage", engine::LogLevel::Error));
        if (c.inForce == AdvertisementEventType::Default) {
            EXPECT_TRUE(handler->AdEvents.empty());
            EXPECT_TRUE(log().contains("No File Found At Assets As Well", engine::LogLevel::Error));
        } else {
            ASSERT_EQ(handler->AdEvents.size(), 1u);
            EXPECT_EQ(handler->AdEvents[0].DefinedName, c.inForce);
        }
        const std::string saved = readFile(localCopyPath());
        // The packaged copy may be written back in another layout, so only its event and its size
        // are checked. The limit of 1000 bytes also shows that an oversized local copy was really
        // replaced.
        if (c.savedLocalCopy.empty()) {
            EXPECT_NE(saved.find("<Advertisement Name=\"GameStart\">"), std::string::npos) << "the packaged copy";
            EXPECT_LT(saved.size(), 1000u);
        } else {
            EXPECT_EQ(saved, c.savedLocalCopy) << "a rejected packaged copy never becomes the local copy";
        }
        // The fourth case has no local copy of its own. Without this removal it would find the
        // sound copy saved by the third and never reach its packaged document.
        std::filesystem::remove(localCopyPath());
    }
}

// Elements nested `depth` deep below the root, around nothing.
std::string nested(int depth) {
    std::string out;
    for (int i = 0; i < depth; ++i) out += "<Extra>";
    for (int i = 0; i < depth; ++i) out += "</Extra>";
    return out;
}

TEST_F(AdvertisementHandlerTest, APackagedCopyIsWrittenBackAtTheSizeItWasReadAndTooDeepAOneIsRefused) {
    // The root and 255 levels below it: as deep as a document may be.
    const std::string deepest = document(event("GameStart", 0, {{"AppLovin", 1}}) + nested(255));
    const std::string tooDeep = document(event("GameStart", 0, {{"AppLovin", 1}}) + nested(256));
    {
        testing_support::ResourceDir resources;
        resources.write("ORVAAds/ManualXML/ANDROID_PACKAGE.xml", deepest);
        restart();
        ASSERT_TRUE(AdvertisementHandler::GetInstance());
        ASSERT_EQ(AdvertisementHandler::GetInstance()->AdEvents.size(), 1u);
        const std::string saved = readFile(localCopyPath());
        EXPECT_LE(saved.size(), deepest.size()) << saved.substr(0, 300);
        // The next start reads the copy written back.
        restart();
        ASSERT_TRUE(AdvertisementHandler::GetInstance());
        EXPECT_EQ(AdvertisementHandler::GetInstance()->AdEvents.size(), 1u);
        EXPECT_FALSE(log().contains("No File Found"));
    }
    std::filesystem::remove(localCopyPath());
    testing_support::ResourceDir resources;
    resources.write("ORVAAds/ManualXML/ANDROID_PACKAGE.xml", tooDeep);
    restart();
    ASSERT_TRUE(AdvertisementHandler::GetInstance());
    EXPECT_TRUE(AdvertisementHandler::GetInstance()->AdEvents.empty());
    EXPECT_TRUE(log().contains("not read: elements are nested deeper than 256 at line 2"));
    EXPECT_EQ(readFile(localCopyPath()), AdvertisementHandler::GetFileXMLData());
}

TEST_F(AdvertisementHandlerTest, OnlyADocumentThatIsReadReplacesTheLocalCopy) {
    writeLocalCopy(kLocalDocument);
    AdvertisementHandler* handler = AdvertisementHandler::GetInstance();
    ASSERT_TRUE(handler);
    // In order: no text, text that is not XML, an event without candidates, and a number with a
    // decimal comma. The last two are well-formed and fail only on their content.
    const char* refused[] = {"", "not xml at all",
                             "<Test_SERVER><Advertisement Name=\"GameFail\"/></Test_SERVER>",
                             "<Test_SERVER><AdShowDelay Value=\"1,5\"/></Test_SERVER>"};
    for (const char* text : refused) {
        EXPECT_FALSE(handler->ReadFileFromXMLData(text)) << text;
        EXPECT_EQ(readFile(localCopyPath()), kLocalDocument) << text;
        ASSERT_EQ(handler->AdEvents.size(), 1u) << "the settings in force stay: " << text;
        EXPECT_EQ(handler->AdEvents[0].DefinedName, AdvertisementEventType::GamePause);
    }
    // Checked after all four refusals: none of them may leave a half-finished write beside the
    // local copy.
    EXPECT_FALSE(std::filesystem::exists(game::state::AtomicFile::temporaryFor(localCopyPath())));

    // The trailing comment carries no setting. Finding it in the file shows that the received text
    // itself is stored, not a document rebuilt from the settings.
    const std::string fresh = document(event("GameStart", 0, {{"AppLovin", 1}})) + "<!-- as received -->";
    EXPECT_TRUE(handler->ReadFileFromXMLData(fresh));
    EXPECT_EQ(readFile(localCopyPath()), fresh);
    EXPECT_EQ(handler->AdEvents[0].DefinedName, AdvertisementEventType::GameStart);
    EXPECT_TRUE(log().contains("File written."));
}

TEST_F(AdvertisementHandlerTest, DocumentValuesReachTheAssetAndTheControllerOnlyWhenGiven) {
    writeLocalCopy(kLocalDocument);
    AdvertisementHandler* handler = AdvertisementHandler::GetInstance();
    ASSERT_TRUE(handler);
    // Taken before the update because the document names only a banner identifier; the
    // interstitial one must come through unchanged.
    const std::string interstitialBefore = ORVASettings::getAD_UNIT_ID_INTERSTETIAL_ANDROID();

    // One document covers three situations: values that are given (delay 12.5, one icon, the
    // banner identifier), a value given but empty (the Vungle identifier), and a section left out
    // (the update dialogue). Only the first kind may change anything.
    ASSERT_TRUE(handler->ReadFileFromXMLData(document(event("GameStart", 0, {{"Admob", 1}}) + R"(
        <AdShowDelay Value="12.5"/>
        <AdvertisementIcons><DelayPerAd Value="4"/><Icons><A><Icon Value="i1"/><PlayStoreURL Value="p1"/></A></Icons></AdvertisementIcons>
        <AdvertisementIDs><AdvertisementID Name="Admob">
          <AdvertisementIDName Name="AdmobAdUnitBannerID"><Value>ca-app-pub-9/9</Value></AdvertisementIDName>
        </AdvertisementID><AdvertisementID Name="Vungle">
          <AdvertisementIDName Name="VungleAppIDs"><Value></Value></AdvertisementIDName>
        </AdvertisementID></AdvertisementIDs>
        <PrivacyDialogue><Text>We use ids.</Text><PrivacyURL>https://p.example/privacy</PrivacyURL></PrivacyDialogue>
        <InformationDialogue><Text>Hi</Text><Heading>News</Heading><InformationVersion>1.5</InformationVersion></InformationDialogue>)")));
    EXPECT_EQ(ORVASettings::getAD_UNIT_ID_ANDROID(), "ca-app-pub-9/9");
    EXPECT_EQ(ORVASettings::getAD_UNIT_ID_INTERSTETIAL_ANDROID(), interstitialBefore);
    EXPECT_EQ(ORVASettings::getVUNGLE_APP_ID_ANDROID(), "5f3a9c0e7b21d4a8c6e90b12")
        << "an empty identifier changes nothing";
    EXPECT_FLOAT_EQ(ORVASettings::getAD_SHOW_DELAY(), 12.5f);
    EXPECT_FLOAT_EQ(AdInitializer::DelayPerIconAd, 4.0f);
    ASSERT_EQ(AdInitializer::Icons.get().size(), 1u);
    EXPECT_EQ(AdInitializer::Icons.get()[0].PlayStoreURL, "p1");
    // The presence of its section is what switches a dialogue on; the update dialogue has no
    // section in this document and stays off.
    EXPECT_TRUE(AdInitializer::ShouldShowPrivacyDialogue);
    EXPECT_TRUE(AdInitializer::ShouldShowInformationDialogue);
    EXPECT_FLOAT_EQ(AdInitializer::InformationDialogueVersion, 1.5f);
    EXPECT_FALSE(AdInitializer::ShouldShowUpdateDialogue);

    // A later document without those sections switches nothing off and keeps the icons.
    ASSERT_TRUE(handler->ReadFileFromXMLData(
        document(event("GameStart", 0, {{"Admob", 1}}) +
                 "<UpdateVersionDialogue><SkipCount>1</SkipCount><Text>t</Text></UpdateVersionDialogue>")));
    EXPECT_TRUE(AdInitializer::ShouldShowPrivacyDialogue);
    EXPECT_EQ(AdInitializer::PrivacyDialogueURL.get(), "https://p.example/privacy");
    EXPECT_TRUE(AdInitializer::ShouldShowInformationDialogue);
    EXPECT_FALSE(AdInitializer::ShouldShowUpdateDialogue) << "no LiveVersion, nothing stored";
    EXPECT_EQ(AdInitializer::Icons.get().size(), 1u);
    EXPECT_FLOAT_EQ(ORVASettings::getAD_SHOW_DELAY(), 12.5f);
    EXPECT_TRUE(log().contains("Using Hard Coded Ads 0"));
}

} // namespace
