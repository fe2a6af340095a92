/*
 * Tests how the two settings singletons are filled from XML resources, what they fall back to, and
 * how long changes made at run time last. A test that needs different files sets up a ResourceDir
 * and then calls restart(), since the engine picks its resource folder when it is made. The
 * assertions then go through the static getters, and the captured log shows whether a field was
 * refused.
 */
#include "game/ads/AdInitializer.h"
#include "game/ads/ORVASettings.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "tests/support/ResourceDir.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using game::ORVAGameplaySettings;
using game::ORVASettings;

class SettingsAssetsTest : public testing_support::EngineTest {};

TEST_F(SettingsAssetsTest, ShippedAssetsLoadByResourceName) {
    EXPECT_EQ(ORVAGameplaySettings::getTotalNoOfLevels(), 10);
    EXPECT_EQ(ORVAGameplaySettings::getTargetFrameRate(), 60);
    EXPECT_TRUE(ORVAGameplaySettings::getDailyRewardsAllowed());
    const auto& products = ORVAGameplaySettings::getProducts();
    ASSERT_GE(products.size(), 4u);
    // ProductId must equal the index in the list, and each product must be purchasable with at
    // least one of the two currencies.
    for (std::size_t i = 0; i < products.size(); ++i) {
        EXPECT_EQ(products[i].ProductId, static_cast<int>(i));
        EXPECT_FALSE(products[i].ProductName.empty());
        EXPECT_TRUE(products[i].PurchaseWithCoins || products[i].PurchaseWithDiamonds)
            << products[i].ProductName;
    }
    EXPECT_EQ(ORVASettings::getANDROID_PACKAGE(), "com.stuntdrive.game");
    EXPECT_EQ(ORVASettings::getBUNDLE_VERSION(), "1.0");
    EXPECT_EQ(ORVASettings::Instance().Brand->BrandName, "TorqueTower");
    // rfind with position 0 can match only at the start, so a result of 0 means the text has this
    // prefix.
    EXPECT_EQ(ORVASettings::getAD_UNIT_ID_ANDROID().rfind("ca-app-pub-", 0), 0u);
    EXPECT_EQ(log().count("Settings asset"), 0) << "the shipped assets read without a warning";
}

TEST_F(SettingsAssetsTest, MissingOrForeignResourcesGiveTheDefaults) {
    struct Case {
        const char* what;
        const char* gameplayText; // nullptr: no resource at all
        const char* idsText;
    };
    // The broken and foreign gameplay files both carry a level count of 3, so reading 10 below
    // proves that nothing was taken from them. The foreign case swaps the two root elements, so a
    // matching field name inside the wrong root must not count.
    const Case cases[] = {
        {"missing", nullptr, nullptr},
        {"not XML", "<ORVAGameplaySettings><TotalLevels>3", "{\"ANDROID_PACKAGE\": \"x\"}"},
        {"another kind of asset", "<ORVASettings><TotalLevels>3</TotalLevels></ORVASettings>",
         "<ORVAGameplaySettings><ANDROID_PACKAGE>x</ANDROID_PACKAGE></ORVAGameplaySettings>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so no file is left from the previous one. It must exist before
        // restart(), and its destructor unsets the environment variable at the end of the round.
        testing_support::ResourceDir resources;
        if (c.gameplayText) resources.write("GameplaySettings.xml", c.gameplayText);
        if (c.idsText) resources.write("ORVA Ids.xml", c.idsText);
        restart();
        EXPECT_EQ(ORVAGameplaySettings::getTotalNoOfLevels(), 10);
        EXPECT_EQ(ORVAGameplaySettings::getMAIN_MENU_NAME(), "MainMenu");
        EXPECT_EQ(ORVAGameplaySettings::getTargetFrameRate(), 60);
        EXPECT_EQ(ORVAGameplaySettings::getvSyncType(), 0);
        EXPECT_FLOAT_EQ(ORVAGameplaySettings::getHoursToCheckBeforeNextReward(), 24.0f);
        EXPECT_FALSE(ORVAGameplaySettings::getDailyRewardsAllowed());
        EXPECT_TRUE(ORVAGameplaySettings::getProducts().empty());
        // The defaults of these two text fields are placeholder names, which tells them apart from
        // the shipped values.
        EXPECT_EQ(ORVASettings::getANDROID_PACKAGE(), "ANDROID_PACKAGE");
        EXPECT_EQ(ORVASettings::getUNITY_PROJECT_ID_ANDROID(), "UNITY_ADS_ANDROID");
        EXPECT_FLOAT_EQ(ORVASettings::getAD_SHOW_DELAY(), 60.0f);
        // Asserted rather than expected, because the next line dereferences the pointer.
        ASSERT_TRUE(ORVASettings::Instance().Brand);
        EXPECT_EQ(ORVASettings::Instance().Brand->BrandName, "");
    }
}

// One bad field must not spoil its neighbours: the level count falls back to 10 while the frame
// rate beside it is still read.
TEST_F(SettingsAssetsTest, UnreadableFieldsKeepTheirDefaultsAndSayWhy) {
    testing_support::ResourceDir resources;
    // ' 30 ' is read despite its spaces and the name HalfOfRefreshRate becomes 2. 'twelve' is no
    // number and 9 leaves the button type at SimpleButtons, so both fields end at their defaults.
    resources.write("GameplaySettings.xml", R"(<ORVAGameplaySettings>
        <TotalLevels>twelve</TotalLevels><TargetFrameRate> 30 </TargetFrameRate>
        <vSync>HalfOfRefreshRate</vSync><ButtonsTypeInLevelSelection>9</ButtonsTypeInLevelSelection>
        <Products><ProductInfo><ProductId>1</ProductId><ProductName>Misnumbered</ProductName></ProductInfo></Products>
        </ORVAGameplaySettings>)");
    restart();
    EXPECT_EQ(ORVAGameplaySettings::getTotalNoOfLevels(), 10);
    EXPECT_EQ(ORVAGameplaySettings::getTargetFrameRate(), 30);
    EXPECT_EQ(ORVAGameplaySettings::getvSyncType(), 2);
    EXPECT_EQ(ORVAGameplaySettings::Instance().ButtonsTypeInLevelSelection,
              game::SelectionScreenButtonsType::SimpleButtons);
    EXPECT_TRUE(log().contains("TotalLevels 'twelve' cannot be read", engine::LogLevel::Warning));
    // The only product sits at index 0 but says 1, which draws a warning; RefreshProductIds then
    // renumbers it to its index.
    EXPECT_TRUE(log().contains("has ProductId 1", engine::LogLevel::Warning));
    ORVAGameplaySettings::Instance().RefreshProductIds();
    EXPECT_EQ(ORVAGameplaySettings::getProducts()[0].ProductId, 0);
}

// getProducts() hands out one list and updates its purchase counts from the stored preferences on
// a call. The equal addresses show that references taken earlier stay valid and see the new
// counts.
TEST_F(SettingsAssetsTest, ProductsAreSharedRecordsRefreshedFromThePreferences) {
    auto& first = ORVAGameplaySettings::getProducts();
    EXPECT_EQ(first[1].PurchasedCount, 0);
    game::state::keys::Product(1).set(4);
    auto& second = ORVAGameplaySettings::getProducts();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&first[1], &second[1]);
    EXPECT_EQ(second[1].PurchasedCount, 4);
    EXPECT_EQ(second[0].PurchasedCount, 0);
}

TEST_F(SettingsAssetsTest, RunTimeChangesLastForTheProcessOnly) {
    ORVASettings::SetAD_SHOW_DELAY(30.0f);
    EXPECT_FLOAT_EQ(ORVASettings::getAD_SHOW_DELAY(), 30.0f);
    // Whoever holds the brand record sees what SetApplicationBrand copies in.
    game::AdInitializer::SelectedBrand = ORVASettings::Instance().Brand;
    // A copy, so editing it changes nothing shared until SetApplicationBrand is called.
    game::ApplicationBrand changed = *ORVASettings::Instance().Brand;
    changed.FB_URL = "https://social.example/new";
    ORVASettings::SetApplicationBrand(changed);
    EXPECT_EQ(game::AdInitializer::SelectedBrand.get()->FB_URL, "https://social.example/new");
    // The setter copied into the existing record instead of replacing it, so the pointer held by
    // AdInitializer still names the same object.
    EXPECT_EQ(game::AdInitializer::SelectedBrand.get(), ORVASettings::Instance().Brand);

    // A new engine reads the asset again, so both changes are gone, and the static SelectedBrand
    // is empty as well.
    restart();
    EXPECT_FLOAT_EQ(ORVASettings::getAD_SHOW_DELAY(), 60.0f);
    EXPECT_EQ(ORVASettings::Instance().Brand->FB_URL, "https://social.torquetower.example/facebook");
    EXPECT_FALSE(game::AdInitializer::SelectedBrand.get());
}

} // namespace
