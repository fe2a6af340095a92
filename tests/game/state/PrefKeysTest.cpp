/*
 * Checks the preference keys from three sides: the exact names they are stored under, the values
 * read when nothing is stored, and writes that must outlive the engine. The names matter because a
 * changed spelling would no longer find values saved earlier. Each test gets a fresh engine with
 * an empty data folder from EngineTest.
 */
#include "game/state/PrefKeys.h"

#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

namespace keys = game::state::keys;

class PrefKeysTest : public testing_support::EngineTest {};

TEST_F(PrefKeysTest, FamilyKeysAreSpelledAsStored) {
    struct Case {
        // Holds its own copy of the name, because the key objects in the table are temporaries
        // that are gone when the loop runs.
        std::string built;
        const char* stored;
    };
    // Numbers are appended without padding, the vehicle name is upper-cased, and the rating count
    // uses the bare event name while the skip count adds a suffix, so the two counters of one
    // event stay apart.
    const Case cases[] = {
        {keys::Product(0).name, "Product0"},
        {keys::Product(7).name, "Product7"},
        {keys::Product(12).name, "Product12"},
        {keys::AdEventSkipCount("GameComplete").name, "GameCompleteSkipCount"},
        {keys::InformationVersion("1.5").name, "InformationVersion1.5"},
        {keys::ColorChannel("SecondaryTextColor", 'A').name, "SecondaryTextColorA"},
        {keys::Star(4).name, "Star4"},
        {keys::GarageVehicle("dala").name, "DALA"},
        {keys::VehicleButtonUnlocked("CarBtn", 3).name, "CarBtn3"},
        {keys::RatingEventCount("GameComplete").name, "GameComplete"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.built, c.stored);
}

TEST_F(PrefKeysTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(keys::SelectedLevel.get(), 0);
    EXPECT_EQ(keys::SelectedVehicle.get(), 0);
    EXPECT_EQ(keys::SelectedMode.get(), 0);
    EXPECT_EQ(keys::TotalCoins.get(), 0);
    EXPECT_EQ(keys::TotalDiamonds.get(), 0);
    EXPECT_EQ(keys::firstTime.get(), 1);
    EXPECT_EQ(keys::LastLaunchTime.get(), "");
    // The get() above returned the default 1 without storing it.
    EXPECT_FALSE(keys::firstTime.isPresent());
}

TEST_F(PrefKeysTest, FamilyWritesTouchOnlyTheirKeyAndSurviveARestart) {
    keys::Product(7).set(3);
    keys::GarageVehicle("DALA").set(1);
    restart();
    EXPECT_EQ(keys::Product(7).get(), 3);
    EXPECT_FALSE(engine::prefs().hasKey("Product07"));
    EXPECT_EQ(keys::GarageVehicle("DALA").get(), 1);
    // DALA was written above; each other vehicle must still have no stored value.
    for (auto name : keys::kGarageVehicleNames) {
        if (name == "DALA") continue;
        EXPECT_FALSE(keys::GarageVehicle(name).isPresent()) << name;
    }
}

} // namespace
