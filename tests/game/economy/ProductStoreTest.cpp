// Buying products with coins and diamonds: the refusals in their order, counts, the store
// screen's cells, the rating event, and a writer killed in the middle of purchases.

#include "game/economy/ProductsPurchaseHandler.h"
#include "game/economy/RatingSystem.h"
#include "game/scenes/RatingPrompt.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "game/state/ProductUI.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using game::ORVAGameplaySettings;
using game::ProductInfo;
using game::ProductUI;
namespace keys = game::state::keys;

// The flag decides whether a currency is accepted, not the price: an item can carry a coin price
// and still not be sold for coins. The id also has to match the item's place in the catalogue the
// test builds.
ProductInfo product(int id, bool consumable, bool coins, int coinPrice, bool diamonds, int diamondPrice,
                    int amount = 1) {
    ProductInfo p;
    p.ProductId = id;
    p.ProductName = "Product " + std::to_string(id);
    p.Consumeable = consumable;
    p.AmmountToAddWhenPurchased = amount;
    p.PurchaseWithCoins = coins;
    p.PriceInCoins = coinPrice;
    p.PurchaseWithDiamonds = diamonds;
    p.PriceInDiamonds = diamondPrice;
    return p;
}

class ProductStoreTest : public testing_support::EngineTest {};

// A refusal ends with a numbered line: "Out 1" when the item is not sold for that currency, "Out
// 2" when the balance is too low, "Out 3" when a non-consumable is already owned. Some cases meet
// two reasons at once to fix which one wins: 10 coins against a price of 300 for an owned item
// must give "Out 2".
TEST_F(ProductStoreTest, PurchaseOutcomesComeInTheirOrderAndARefusalChangesNothing) {
    enum class Pay { Coins, Diamonds };
    struct Case {
        const char* what;
        ProductInfo item;
        int alreadyBought;
        int coins, diamonds;
        Pay pay;
        bool bought;
        // Last line logged by the attempt: the refusal, or the count update of a completed
        // purchase. The update line ends in product id 0 followed by the number also expected in
        // countAfter.
        const char* lastLine;
        int coinsAfter, diamondsAfter, countAfter;
    };
    const Case cases[] = {
        {"coins equal to the price", product(0, false, true, 300, false, 0), 0, 300, 0, Pay::Coins, true,
         "Updating Product Product01", 0, 0, 1},
        {"one coin short", product(0, false, true, 300, false, 0), 0, 299, 0, Pay::Coins, false, "Out 2", 299, 0, 0},
        {"not sold for coins, however rich", product(0, true, false, 10, true, 1), 0, 99999, 0, Pay::Coins, false,
         "Out 1", 99999, 0, 0},
        {"not sold for coins comes before too few coins", product(0, true, false, 10, true, 1), 0, 0, 5,
         Pay::Coins, false, "Out 1", 0, 5, 0},
        {"too few coins comes before already bought", product(0, false, true, 300, false, 0), 1, 10, 0, Pay::Coins,
         false, "Out 2", 10, 0, 1},
        {"a non-consumable bought once", product(0, false, true, 300, true, 3), 1, 1000, 10, Pay::Coins, false,
         "Out 3", 1000, 10, 1},
        {"diamonds equal to the price", product(0, true, false, 0, true, 4, 2), 0, 0, 4, Pay::Diamonds, true,
         "Updating Product Product02", 0, 0, 2},
        {"one diamond short", product(0, true, false, 0, true, 4), 0, 50, 3, Pay::Diamonds, false, "Out 2", 50, 3, 0},
        {"not sold for diamonds", product(0, true, true, 5, false, 1), 0, 50, 50, Pay::Diamonds, false, "Out 1", 50,
         50, 0},
        {"a non-consumable bought once, with diamonds", product(0, false, true, 3, true, 3), 1, 10, 10,
         Pay::Diamonds, false, "Out 3", 10, 10, 1},
    };
    for (const auto& c : cases) {
        keys::TotalCoins.set(c.coins);
        keys::TotalDiamonds.set(c.diamonds);
        // The saved count is what marks an item as owned here, since product() does not set
        // PurchasedCount.
        keys::Product(0).set(c.alreadyBought);
        auto& products = ORVAGameplaySettings::Instance().Products;
        products = {c.item};
        ProductInfo& p = ORVAGameplaySettings::getProducts()[0];
        // Emptied for each case, so that both the last line and the search for the ownership
        // message concern this attempt only.
        log().clear();
        const bool bought = c.pay == Pay::Coins ? p.TryPurchaseWithCoins() : p.TryPurchaseWithDiamonds();
        EXPECT_EQ(bought, c.bought) << c.what;
        // Has to stop the test here, because taking the last entry of an empty log is undefined.
        ASSERT_FALSE(log().entries().empty()) << c.what;
        EXPECT_EQ(log().entries().back().text, c.lastLine) << c.what;
        EXPECT_EQ(keys::TotalCoins.get(), c.coinsAfter) << c.what;
        EXPECT_EQ(keys::TotalDiamonds.get(), c.diamondsAfter) << c.what;
        EXPECT_EQ(keys::Product(0).get(), c.countAfter) << c.what;
        EXPECT_EQ(p.PurchasedCount, c.countAfter) << c.what;
        // The message must appear with "Out 3" and with no other outcome. An owned item refused
        // for too few coins must therefore not mention ownership.
        const bool saidAlreadyBought = log().contains("Non-Consumable Already Purchased, Cannot Purchase More");
        EXPECT_EQ(saidAlreadyBought, std::string_view(c.lastLine) == "Out 3") << c.what;
    }
}

TEST_F(ProductStoreTest, TheFirstLineNamesTheProductThePriceAndTheBalance) {
    ORVAGameplaySettings::Instance().Products = {product(0, true, true, 250, true, 7)};
    keys::TotalCoins.set(100);
    keys::TotalDiamonds.set(3);
    ProductInfo& p = ORVAGameplaySettings::getProducts()[0];
    // Both attempts fail, 100 coins against 250 and 3 diamonds against 7, so the opening line is
    // written even when nothing is bought. The two spaces after "Price" are part of the text
    // compared.
    p.TryPurchaseWithCoins();
    p.TryPurchaseWithDiamonds();
    EXPECT_EQ(log().countExact("Trying To Purchase 0 Price  250 Total Coins 100"), 1);
    EXPECT_EQ(log().countExact("Trying To Purchase 0 Price  7 Total Diamonds 3"), 1);
}

TEST_F(ProductStoreTest, OnlyACoinPurchaseReportsToTheRatingScheduler) {
    loadFixture([](engine::Scene& scene) {
        game::addRatingSystem(scene).getComponent<game::RatingSystem>()->RatingEvents = {{"AnyCoinPurchase", 5}};
    });
    ORVAGameplaySettings::Instance().Products = {product(0, true, true, 10, true, 1)};
    keys::TotalCoins.set(100);
    keys::TotalDiamonds.set(100);
    ProductInfo& p = ORVAGameplaySettings::getProducts()[0];
    // The diamond purchase goes first, while the count is still 0, and must succeed: a refused one
    // would leave the count at 0 as well and prove nothing.
    ASSERT_TRUE(p.TryPurchaseWithDiamonds());
    EXPECT_EQ(keys::RatingEventCount("AnyCoinPurchase").get(), 0);
    ASSERT_TRUE(p.TryPurchaseWithCoins());
    EXPECT_EQ(keys::RatingEventCount("AnyCoinPurchase").get(), 1);
    // A refused one reports nothing.
    keys::TotalCoins.set(0);
    EXPECT_FALSE(p.TryPurchaseWithCoins());
    EXPECT_EQ(keys::RatingEventCount("AnyCoinPurchase").get(), 1);
}

// A product cell as the store screen's template builds it: every label, both images and buttons.
engine::PrefabRef cellTemplate() {
    // The function describes how to build a cell and is run for each copy the screen makes. Every
    // widget gets a child object of its own, so a button or label can be hidden without hiding the
    // rest of the cell.
    return engine::makePrefab("Cell", [](engine::GameObject& root) {
        auto& cell = root.addComponent<ProductUI>();
        auto label = [&](const char* name) {
            return engine::Ref<engine::Text>(&engine::GameObject::create(name, &root).addComponent<engine::Text>());
        };
        cell.Name = label("Name");
        cell.Ammount = label("Ammount");
        cell.PriceInCoins = label("PriceInCoins");
        cell.PriceInDiamonds = label("PriceInDiamonds");
        cell.ConsumablePurchasedCount = label("Count");
        cell.DebugStat = label("DebugStat");
        cell.NonConsumableLockedImage = engine::Ref<engine::GameObject>(&engine::GameObject::create("Locked", &root));
        cell.NonConsumablePurchasedImage = engine::Ref<engine::GameObject>(&engine::GameObject::create("Bought", &root));
        cell.Icon = engine::Ref<engine::Image>(&engine::GameObject::create("Icon", &root).addComponent<engine::Image>());
        cell.CoinPurchaseButton =
            engine::Ref<engine::Button>(&engine::GameObject::create("CoinButton", &root).addComponent<engine::Button>());
        cell.DiamondPurchaseButton = engine::Ref<engine::Button>(
            &engine::GameObject::create("DiamondButton", &root).addComponent<engine::Button>());
    });
}

// Adds a store screen to the product tests. The catalogue and any saved counts are set before
// openStore(), because the cells take their texts and visibility from them as they are built.
class StoreScreenTest : public ProductStoreTest {
protected:
    // Takes product ids in the order in which they should appear.
    void openStore(std::vector<int> shown) {
        loadFixture([shown](engine::Scene& scene) {
            auto& screen = scene.createObject("ProductScreen");
            auto& handler = screen.addComponent<game::ProductsPurchaseHandler>();
            handler.ProducUIParent = engine::Ref<engine::GameObject>(&scene.createObject("Cells"));
            handler.ProductUICell = cellTemplate();
            for (int id : shown) handler.Products.push_back({id, {}});
        });
        // Lets the handler start and fill the parent object with cells before a test reads them.
        frame();
    }
    // The index is the position on screen, not the product id. After openStore({1, 0, 9, 2}) cell
    // 0 shows product 1, cell 1 product 0 and cell 2 product 2, since 9 makes no cell.
    ProductUI& cell(int index) {
        auto cells = engine::GameObject::find("Cells")->children();
        return *cells.at(static_cast<std::size_t>(index))->getComponent<ProductUI>();
    }
};

TEST_F(StoreScreenTest, CellsShowEachProductAndFollowItsPurchases) {
    ORVAGameplaySettings::Instance().Products = {product(0, true, true, 100, true, 2, 5),
                                                 product(1, false, false, 0, true, 3),
                                                 product(2, false, true, 50, false, 0)};
    keys::Product(2).set(1); // bought in an earlier run
    keys::TotalCoins.set(1000);
    keys::TotalDiamonds.set(10);
    // Shown in display order, not catalogue order; an id outside the catalogue makes no cell.
    openStore({1, 0, 9, 2});
    ASSERT_EQ(engine::GameObject::find("Cells")->children().size(), 3u);
    EXPECT_TRUE(log().contains("no catalogue product 9", engine::LogLevel::Warning));

    ProductUI& consumable = cell(1);
    EXPECT_EQ(consumable.Name->text, "Product 0");
    EXPECT_EQ(consumable.Ammount->text, "5");
    EXPECT_EQ(consumable.DebugStat->text, " Consumeable  Purchase with  Coins  Diamonds ");
    EXPECT_EQ(consumable.PriceInCoins->text, "100");
    EXPECT_EQ(consumable.PriceInDiamonds->text, "2");
    consumable.CoinPurchaseButton->onClick.invoke();
    consumable.DiamondPurchaseButton->onClick.invoke();
    // Two purchases of 5 units each give 10, paid with 100 of the 1000 coins and 2 of the 10
    // diamonds. The label follows the clicks at once, with no frame in between.
    EXPECT_EQ(consumable.ConsumablePurchasedCount->text, "10");
    EXPECT_EQ(keys::Product(0).get(), 10);
    EXPECT_EQ(keys::TotalCoins.get(), 900);
    EXPECT_EQ(keys::TotalDiamonds.get(), 8);
    // A consumable can be bought again, so it does not get the bought mark even after two
    // purchases.
    EXPECT_FALSE(consumable.NonConsumablePurchasedImage->activeSelf());

    ProductUI& diamondOnly = cell(0);
    EXPECT_EQ(diamondOnly.DebugStat->text, " Non-Consumeable  Purchase with  Diamonds ");
    // Where a currency is not accepted, its button and price are hidden. The count is hidden too,
    // as a non-consumable is either owned or not.
    EXPECT_FALSE(diamondOnly.CoinPurchaseButton->gameObject().activeSelf());
    EXPECT_FALSE(diamondOnly.PriceInCoins->gameObject().activeSelf());
    EXPECT_FALSE(diamondOnly.ConsumablePurchasedCount->gameObject().activeSelf());
    diamondOnly.DiamondPurchaseButton->onClick.invoke();
    // The consumable left 8 diamonds and this product costs 3. The cells share one wallet, so
    // these steps depend on their order.
    EXPECT_EQ(keys::TotalDiamonds.get(), 5);
    // Once the product is owned, the list of accepted currencies disappears from the text along
    // with the button.
    EXPECT_EQ(diamondOnly.DebugStat->text, " Non-Consumeable ");
    EXPECT_TRUE(diamondOnly.NonConsumablePurchasedImage->activeSelf());
    EXPECT_FALSE(diamondOnly.NonConsumableLockedImage->activeSelf());
    EXPECT_FALSE(diamondOnly.DiamondPurchaseButton->gameObject().activeSelf());

    ProductUI& owned = cell(2);
    // Nothing was bought in this run: the saved count of 1 alone puts the cell in its owned state
    // when it is built.
    EXPECT_EQ(owned.DebugStat->text, " Non-Consumeable ");
    EXPECT_TRUE(owned.NonConsumablePurchasedImage->activeSelf());
    EXPECT_FALSE(owned.CoinPurchaseButton->gameObject().activeSelf());
}

TEST_F(StoreScreenTest, AGiftAfterTheStoreClosedOnlyChangesTheSavedCount) {
    ORVAGameplaySettings::Instance().Products = {product(0, true, true, 100, false, 0, 3)};
    openStore({0});
    engine().scenes().registerScene("Elsewhere", [](engine::Scene& s) { s.createObject("Ground"); });
    engine().scenes().loadScene("Elsewhere");
    // Gives the scene change time to finish, so that the store and its cells are gone before the
    // product is touched.
    frames(2);
    ProductInfo& p = ORVAGameplaySettings::getProducts()[0];
    // The catalogue entry outlives the screen. Its link to the cell has to read as empty once the
    // cell is destroyed, or the update below would reach for a dead object.
    EXPECT_FALSE(p.Product);
    // Adds the product's amount of 3 without any payment, the path a gift takes.
    p.UpdatePurchase();
    EXPECT_EQ(keys::Product(0).get(), 3);
    EXPECT_FALSE(log().contains("", engine::LogLevel::Error));
}

// Purchases in a loop in a forked game, killed at some point between two of its frames' writes:
// whatever was bought was paid for, and whatever was paid for was bought.
TEST(ProductPurchaseKill, AKilledPurchaseLeavesTheWalletAndTheProductTogether) {
    // Enough for 142,857 rounds at 7 coins each, far beyond the 500 that the longest run waits
    // for.
    constexpr int kStartCoins = 1'000'000, kStartDiamonds = 1'000'000;
    // The prices and amounts all differ, so a mix-up between coins and diamonds or between the two
    // products would show in the totals.
    constexpr int kCoinPrice = 7, kDiamondPrice = 3, kCoinAmount = 2, kDiamondAmount = 5;
    // The child does not wait for the parent, so after the given number of reports the kill lands
    // at an arbitrary point of a later round. Several counts try that early and late in the life
    // of the save.
    for (int reportsBeforeKill : {1, 15, 40, 90, 160, 300, 500}) {
        testing_support::ScratchDir dir;
        engine::EngineConfig config;
        config.persistentDataDir = dir.path();
        config.logToStderr = false;
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        // The fork comes before the child's engine is created, so the parent has no engine open on
        // this folder while the child writes to it.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            engine::Engine game(config);
            keys::TotalCoins.set(kStartCoins);
            keys::TotalDiamonds.set(kStartDiamonds);
            ORVAGameplaySettings::Instance().Products = {product(0, true, true, kCoinPrice, false, 0, kCoinAmount),
                                                         product(1, true, false, 0, true, kDiamondPrice, kDiamondAmount)};
            auto& products = ORVAGameplaySettings::getProducts();
            // Ends only through the kill or a failed write.
            for (;;) {
                products[0].TryPurchaseWithCoins();
                products[1].TryPurchaseWithDiamonds();
                char done = 1;
                // One byte stands for one finished round of both purchases. _exit leaves at once,
                // so the forked copy does not return into the test runner or run its exit
                // handlers.
                if (::write(pipeFds[1], &done, 1) != 1) ::_exit(1);
            }
        }
        ::close(pipeFds[1]);
        char done = 0;
        // The parent has closed its own write end, so a child that dies early makes the read
        // return 0 instead of blocking. The count then stays short and the check after the wait
        // fails.
        int reports = 0;
        while (reports < reportsBeforeKill && ::read(pipeFds[0], &done, 1) == 1) ++reports;
        ::kill(child, SIGKILL);
        ::close(pipeFds[0]);
        // The child must be gone before the folder is opened again, otherwise two engines could
        // use the same save.
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that left through _exit ended by itself and was not interrupted while buying, so
        // such a run would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(reports, reportsBeforeKill);

        engine::Engine reopened(config);
        // Turns units back into purchases: a saved count of 30 at 2 per purchase is 15 purchases,
        // which must have cost 105 coins.
        const int coinUnits = keys::Product(0).get() / kCoinAmount;
        const int diamondUnits = keys::Product(1).get() / kDiamondAmount;
        // At least, not exactly: the child may have finished more rounds between the last byte
        // read and the kill.
        EXPECT_GE(coinUnits, reportsBeforeKill);
        // A kill between paying and receiving would break this equality if the two were saved
        // apart. The coin and diamond purchases are checked separately because the kill may fall
        // between them and leave one ahead by one.
        EXPECT_EQ(kStartCoins - keys::TotalCoins.get(), coinUnits * kCoinPrice) << reportsBeforeKill;
        EXPECT_EQ(kStartDiamonds - keys::TotalDiamonds.get(), diamondUnits * kDiamondPrice) << reportsBeforeKill;
    }
}

} // namespace
