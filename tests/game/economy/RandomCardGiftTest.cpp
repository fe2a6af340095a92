// Card gifts: the tier of a level, the draw of a gift, owned products drawn again, and the screen.

#include "game/economy/RandomCardGiftGenerator.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using game::ORVAGameplaySettings;
using game::ProductInfo;
using game::RandomCardGiftGenerator;
using game::RandomCardTier;
namespace keys = game::state::keys;

// Spelled exactly as the game writes it. Correcting the spelling here alone would make the
// comparisons fail.
constexpr const char* kGiven = "Congratulations You Have Recieved ";

// The constructor replaces the catalogue with three products whose ids match their positions.
// Tests then build a tier with tier(), mark products as owned through the saved counts, and draw
// from the tier directly or through the screen.
class RandomCardGiftTest : public testing_support::EngineTest {
protected:
    RandomCardGiftTest() {
        // Products 0 and 1 are one-time buys, 2 can be had again and again.
        auto& products = ORVAGameplaySettings::Instance().Products;
        products.clear();
        for (int id = 0; id < 3; ++id) {
            ProductInfo p;
            p.ProductId = id;
            p.ProductName = "Gift" + std::to_string(id);
            p.Consumeable = id == 2;
            // Four at a time for the repeatable product, so two gifts of it are seen as a count of
            // 8.
            p.AmmountToAddWhenPurchased = id == 2 ? 4 : 1;
            products.push_back(p);
        }
    }
    // The lists are filled whatever the flags say, so a kind that is switched off still has
    // entries and the draw has to respect the flag.
    static RandomCardTier tier(bool products, bool coins, bool diamonds) {
        RandomCardTier t;
        t.ProductIds = {0, 1};
        t.Coins = {250};
        t.Diamonds = {3, 7};
        t.GiveProduct = products;
        t.GiveCoins = coins;
        t.GiveDiamonds = diamonds;
        return t;
    }
    static void own(int productId) { keys::Product(productId).set(1); }
    // Both balances in one number, enough to show that neither was paid into.
    int wallet() const { return keys::TotalCoins.get() + keys::TotalDiamonds.get(); }
};

TEST(RandomCardTierOfLevel, EarlyLevelsDrawFromTheFirstTierAndLateOnesFromTheLast) {
    struct Case {
        int level, total, tiers, tier;
    };
    // The results fit level * tiers / total, rounded down, with levels counted from 0. For 10
    // levels and 3 tiers, level 3 gives 9/10, tier 0; level 4 gives 12/10, tier 1; level 7 gives
    // 21/10, tier 2. Level 12 would give 3 and is held at the last tier, 2; a total of 0 must not
    // lead to a division.
    const Case cases[] = {
        {0, 10, 3, 0}, {3, 10, 3, 0}, {4, 10, 3, 1}, {6, 10, 3, 1}, {7, 10, 3, 2}, {9, 10, 3, 2},
        {9, 10, 4, 3}, {0, 10, 1, 0},
        // Outside the limits a tier that exists is still chosen.
        {12, 10, 3, 2}, {3, 0, 3, 0}, {-2, 10, 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RandomCardGiftGenerator::tierForLevel(c.level, c.total, c.tiers), c.tier)
            << c.level << " of " << c.total << ", " << c.tiers << " tiers";
}

TEST_F(RandomCardGiftTest, ATierWithNothingToGiveSaysSoAndChangesNothing) {
    struct Case {
        const char* what;
        RandomCardTier tier;
        std::vector<int> owned;
        const char* text;
    };
    RandomCardTier emptyLists = tier(true, true, true);
    emptyLists.ProductIds.clear();
    emptyLists.Coins.clear();
    emptyLists.Diamonds.clear();
    // "No Gift" means there was nothing to draw from, "No Gift Left" that products are listed but
    // all are owned. The case with owned products has to stay last, because the loop does not
    // clear the counts that own() saves.
    const Case cases[] = {
        {"every kind switched off", tier(false, false, false), {}, "No Gift"},
        {"every kind with nothing listed", emptyLists, {}, "No Gift"},
        {"only products, all owned", tier(true, false, false), {0, 1}, "No Gift Left"},
    };
    for (const auto& c : cases) {
        for (int id : c.owned) own(id);
        RandomCardTier t = c.tier;
        log().clear();
        EXPECT_EQ(t.GiveRandomGift(), c.text) << c.what;
        EXPECT_EQ(wallet(), 0) << c.what;
        EXPECT_EQ(keys::Product(0).get() + keys::Product(1).get(), static_cast<int>(c.owned.size())) << c.what;
        EXPECT_FALSE(log().contains(kGiven)) << c.what;
    }
}

TEST_F(RandomCardGiftTest, OwnedProductsAreDrawnAgainUntilSomethingCanBeGiven) {
    // Only products, one still unowned: that one, then nothing is left.
    own(0);
    RandomCardTier productsOnly = tier(true, false, false);
    // Whichever product is drawn first, the result must be Gift1: product 0 is owned, so drawing
    // it leads to another draw.
    EXPECT_EQ(productsOnly.GiveRandomGift(), std::string(kGiven) + "Gift1");
    EXPECT_EQ(keys::Product(1).get(), 1);
    EXPECT_EQ(productsOnly.GiveRandomGift(), "No Gift Left");

    // Coins beside owned products: every draw ends in coins.
    RandomCardTier coinsAndProducts = tier(true, true, false);
    // The draw is random, so it is repeated: with both products owned, a draw that stopped at a
    // product would very likely show within 20 tries.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(coinsAndProducts.GiveRandomGift(), std::string(kGiven) + "250 Coins");
    EXPECT_EQ(keys::TotalCoins.get(), 20 * 250);

    // A consumable can always be given again.
    RandomCardTier consumable = tier(true, false, false);
    consumable.ProductIds = {2};
    consumable.GiveRandomGift();
    consumable.GiveRandomGift();
    EXPECT_EQ(keys::Product(2).get(), 8);
}

TEST_F(RandomCardGiftTest, EveryAllowedKindTurnsUp) {
    RandomCardTier all = tier(true, true, true);
    // The repeatable product replaces the one-time ones, which would run out during the 60 draws.
    all.ProductIds = {2};
    std::set<std::string> seen;
    // If the kinds and the two diamond amounts are drawn evenly, each diamond amount turns up once
    // in six draws, and missing one in 60 has a chance of about 1 in 56,000.
    for (int i = 0; i < 60; ++i) seen.insert(all.GiveRandomGift());
    const std::set<std::string> expected{std::string(kGiven) + "Gift2", std::string(kGiven) + "250 Coins",
                                         std::string(kGiven) + "3 Diamonds", std::string(kGiven) + "7 Diamonds"};
    EXPECT_EQ(seen, expected);
    RandomCardTier diamondsOnly = tier(false, false, true);
    for (int i = 0; i < 10; ++i) EXPECT_NE(diamondsOnly.GiveRandomGift().find(" Diamonds"), std::string::npos);
}

// Records the named message the screen sends when its done button is pressed.
class GiftReceiver : public engine::Behaviour {
    SD_COMPONENT(GiftReceiver, engine::Behaviour)
public:
    int received = 0;
    void GiftDidGivenNonStatic() { ++received; }
    static void bindMethods(engine::MethodTable& t) {
        // The message is sent by name, so this text has to match the one the test puts into the
        // generator's Message.
        t.bind("GiftDidGivenNonStatic", &GiftReceiver::GiftDidGivenNonStatic);
    }
};

TEST_F(RandomCardGiftTest, APickedCardGivesFromTheLevelsTierHidesTheCardsAndTheDoneButtonReports) {
    // Level 9 of 10 with the four tiers below gives 36/10, so tier 3 is chosen.
    keys::SelectedLevel.set(9);
    keys::TotalLevels.set(10);
    RandomCardGiftGenerator* gift = nullptr;
    GiftReceiver* receiver = nullptr;
    loadFixture([&](engine::Scene& scene) {
        auto& screen = scene.createObject("CardScreen");
        gift = &screen.addComponent<RandomCardGiftGenerator>();
        for (int i = 0; i < 3; ++i)
            gift->Buttons.push_back(&engine::GameObject::create("Card" + std::to_string(i), &screen));
        gift->DoneButton = &engine::GameObject::create("Done", &screen);
        // The test does not hand this text to the generator. The check on CardResultShowText after
        // the first frame shows that the generator finds it by itself.
        engine::GameObject::create("RandomCardResult", &screen).addComponent<engine::Text>();
        auto& receiverObject = scene.createObject("Screens");
        receiver = &receiverObject.addComponent<GiftReceiver>();
        gift->ObjectToRecieveMessageAfterGiftRecieve = &receiverObject;
        gift->Message = "GiftDidGivenNonStatic";
        // Tier 3 only gives 40 diamonds; the others give nothing.
        gift->Tiers = {tier(false, false, false), tier(false, false, false), tier(false, false, false),
                       tier(false, false, true)};
        // A single amount makes the random draw certain, so the wallet and the text can be
        // compared exactly.
        gift->Tiers[3].Diamonds = {40};
    });
    frame();
    EXPECT_FALSE(gift->DoneButton->activeSelf());
    ASSERT_TRUE(gift->CardResultShowText);
    gift->GiveRandomGiftWithSelectedLevel();
    // Despite its wording, this line carries the selected level and the number of levels. The
    // chosen tier follows in a line of its own.
    EXPECT_TRUE(log().contains("Selected Tier is 9  Tier 10"));
    EXPECT_TRUE(log().contains("Tier 3"));
    EXPECT_EQ(keys::TotalDiamonds.get(), 40);
    EXPECT_EQ(gift->CardResultShowText->text, std::string(kGiven) + "40 Diamonds");
    for (const auto& card : gift->Buttons) EXPECT_FALSE(card->activeSelf());
    EXPECT_TRUE(gift->DoneButton->activeSelf());
    // Giving the gift does not notify the receiver yet. That waits for GiftMessage(), which the
    // done button stands for.
    EXPECT_EQ(receiver->received, 0);
    gift->GiftMessage();
    EXPECT_EQ(receiver->received, 1);

    // A receiver without that operation is not an error.
    gift->Message = "NoSuchOperation";
    gift->GiftMessage();
    EXPECT_FALSE(log().contains("has no receiver"));
}

} // namespace
