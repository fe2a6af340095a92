// Applying the brand document: the entry of the brand asked for, compared exactly, into the one
// brand record the controller and the identifiers asset share; a broken document changes nothing.
#include "AdsTestSupport.h"
#include "game/ads/AdInitializer.h"
#include "game/ads/AdXml.h"
#include "game/ads/AdvertisementHandler.h"
#include "game/ads/ORVASettings.h"

#include <gtest/gtest.h>

namespace {

using game::AdInitializer;
using game::AdvertisementHandler;
using game::ApplicationBrand;

std::string brand(const std::string& name, const std::string& values) {
    return "<Brand Name=\"" + name + "\">" + values + "</Brand>";
}
// The text goes into the attribute as it stands, so callers must write an ampersand in its escaped
// form.
std::string value(const char* element, const std::string& v) {
    return std::string("<") + element + " Value=\"" + v + "\"/>";
}

class BrandDocumentTest : public testing_support::EngineTest {
protected:
    // Points the controller at the asset's own record before any test body runs; selected()
    // dereferences it, and the tests rely on both holders seeing one object.
    BrandDocumentTest() { AdInitializer::SelectedBrand = game::ORVASettings::Instance().Brand; }

    bool apply(const std::string& brands, const std::string& name) {
        pugi::xml_document document;
        const std::string text = "<ApplicationBrands><Brands>" + brands + "</Brands></ApplicationBrands>";
        // Parsed with the ad layer's own options, since those decide whether attributes stay
        // escaped and whether comments are kept as nodes.
        EXPECT_TRUE(document.load_string(text.c_str(), game::AdXml::parseOptions()));
        return AdvertisementHandler::GetInstance()->LoadBrandSettingsFromXMLDocument(document, name);
    }
    // Refers to the live record, so reading it again after another apply() shows the new values.
    const ApplicationBrand& selected() { return *AdInitializer::SelectedBrand.get(); }
};

TEST_F(BrandDocumentTest, TheEntryOfTheBrandAskedForIsAppliedAndNoOther) {
    // The address is kept to prove that applying a brand overwrites the record in place; a
    // replaced object would leave other holders with old values.
    const ApplicationBrand* record = &selected();
    // Brand Two keeps one address inside Links and the other values directly under the entry, so
    // both places are read.
    const std::string two =
        brand("One", value("FB_URL", "https://one.example/fb")) +
        brand("Two", value("FB_URL", "https://two.example/fb") + "<Links>" +
                         value("MoreAppURL_Android", "https://two.example/apps?a=1&amp;b=2") + "</Links>" +
                         value("AppLovinAppID", "key-two"));
    ASSERT_TRUE(apply(two, "Two"));
    EXPECT_EQ(&selected(), record) << "the same record, seen by every holder";
    EXPECT_EQ(selected().BrandName, "Two");
    EXPECT_EQ(selected().FB_URL, "https://two.example/fb");
    EXPECT_EQ(selected().MoreAppURL_Android, "https://two.example/apps?a=1&amp;b=2")
        << "attributes in escaped form";
    EXPECT_EQ(selected().AppLovinAppID, "key-two");
    EXPECT_EQ(selected().GPlus_URL, "") << "a missing element empties its field";
    EXPECT_EQ(game::ORVASettings::Instance().Brand->FB_URL, "https://two.example/fb");

    // The result is true although nothing matched: it tells that the document kept the rules, not
    // that a brand was found. The single "Found Brand" line below comes from the first call.
    ASSERT_TRUE(apply(two, "two"));
    EXPECT_EQ(selected().BrandName, "Two") << "names compare exactly: nothing matched, nothing changed";
    EXPECT_EQ(log().countExact("Found Brand"), 1);

    ASSERT_TRUE(
        apply(brand("Two", value("FB_URL", "first")) + brand("Two", value("FB_URL", "second")), "Two"));
    EXPECT_EQ(selected().FB_URL, "second") << "the last matching entry wins";
}

TEST_F(BrandDocumentTest, ADocumentThatBreaksARuleChangesNothing) {
    ASSERT_TRUE(apply(brand("Two", value("FB_URL", "https://kept.example")), "Two"));
    // The third document holds a valid entry for Two ahead of the stray comment. Its value must
    // not get through either, so the whole list has to be checked before anything is applied.
    const std::string broken[] = {
        "<Brand>" + value("FB_URL", "x") + "</Brand>", // no Name
        brand("Two", "<FB_URL/>"),                     // no Value
        brand("Two", value("FB_URL", "x")) + "<!-- a comment where only elements may stand -->",
    };
    for (const auto& brands : broken) {
        EXPECT_FALSE(apply(brands, "Two")) << brands;
        EXPECT_EQ(selected().FB_URL, "https://kept.example") << brands;
    }
    // A document without a Brands element breaks no rule: it is accepted and leaves the record as
    // it was.
    pugi::xml_document noBrands;
    noBrands.load_string("<ApplicationBrands/>");
    EXPECT_TRUE(AdvertisementHandler::GetInstance()->LoadBrandSettingsFromXMLDocument(noBrands, "Two"));
    EXPECT_EQ(selected().FB_URL, "https://kept.example");
}

} // namespace
