// The walk-around garage: bays, prices, the bought flags, the dialogues and taking a vehicle.

#include "engine/anim/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameController.h"
#include "game/garage/ThirdPersonCarSelection.h"
#include "game/garage/ThirdPersonVehicleHandler.h"
#include "game/state/PrefKeys.h"
#include "tests/support/TestEngine.h"

namespace {

using game::VEHICLE_LIST;
namespace keys = game::state::keys;

// The objects of one parking place. The scene owns them, and taking a vehicle destroys the other
// drivable ones, so their pointers here dangle afterwards.
struct Bay {
    engine::GameObject* vehicle = nullptr;
    engine::GameObject* dummy = nullptr;
    engine::GameObject* shutter = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* zone = nullptr;
};

class GarageTest : public testing_support::EngineTest {
protected:
    // This and the pointers below belong to the scene made by the latest build() and are replaced
    // by the next one.
    game::ThirdPersonVehicleHandler* garage = nullptr;
    game::GameController* controller = nullptr;
    std::vector<Bay> bays;
    engine::GameObject *select = nullptr, *buy = nullptr, *purchaseDialog = nullptr, *lackDialog = nullptr;
    engine::GameObject *timerHud = nullptr, *distanceHud = nullptr, *blackOut = nullptr;
    engine::GameObject *walkingHud = nullptr, *drivingHud = nullptr;
    engine::Text *wallet = nullptr, *buttonPrice = nullptr, *dialogPrice = nullptr;
    engine::CharacterController* walker = nullptr;

    /// Three bays side by side along x (MUSTANG free, LE_MANS 300, DALA 120), each with a trigger
    /// zone 4 m deep at z = 6; the walking character stands at the origin facing +z.
    void build(bool isFreeMode = false) {
        loadFixture([&](engine::Scene& s) {
            auto& floor = s.createObject("Floor");
            floor.transform().setLocalPosition({0.0f, -0.5f, 0.0f});
            floor.addComponent<engine::BoxCollider>(glm::vec3(100.0f, 1.0f, 100.0f));

            auto& gc = s.createObject("GameController");
            gc.setTag("GameController");
            controller = &gc.addComponent<game::GameController>();
            // Written only for free mode and never put back to 0, so a test that covers both modes
            // has to run the timed one first.
            if (isFreeMode) keys::SelectedMode.set(1);

            auto& player = s.createObject("Player");
            player.setTag("Player");
            walker = &player.addComponent<engine::CharacterController>();
            // The character moves only by the input the test feeds it, not by a real device.
            walker->readsInput = false;

            auto object = [&](const std::string& name, bool active = true) -> engine::GameObject& {
                auto& o = s.createObject(name);
                o.setActive(active);
                return o;
            };
            auto text = [&](const std::string& name) { return &object(name).addComponent<engine::Text>(); };
            garage = &object("Garage").addComponent<game::ThirdPersonVehicleHandler>();
            wallet = text("Wallet");
            garage->coinsText = wallet;
            timerHud = &object("TimerHud");
            distanceHud = &object("DistanceHud");
            garage->Timer = timerHud;
            garage->DistanceTravelled = distanceHud;
            // Both buttons and both dialogues begin hidden, so finding one active means the garage
            // showed it.
            select = &object("Select", false);
            garage->selectCarButton = &select->addComponent<engine::Button>();
            buy = &object("Buy", false);
            garage->purchaseBtn = &buy->addComponent<engine::Button>();
            buttonPrice = text("BuyPrice");
            garage->coinsTextInPurchaseBtn = buttonPrice;
            purchaseDialog = &object("PurchaseDialog", false);
            lackDialog = &object("LackDialog", false);
            garage->purchaseDialog = purchaseDialog;
            garage->lackCoinsDialog = lackDialog;
            dialogPrice = text("DialogPrice");
            garage->coinsTextInDialog = dialogPrice;
            blackOut = &object("BlackOut", false);
            garage->BlackOut = blackOut;
            walkingHud = &object("WalkingHud");
            drivingHud = &object("DrivingHud", false);
            garage->DisableObjectsAfterSelection = {walkingHud};
            garage->EnableObjectsAfterSelection = {drivingHud};

            const std::pair<VEHICLE_LIST, int> parked[] = {
                {VEHICLE_LIST::MUSTANG, 0}, {VEHICLE_LIST::LE_MANS, 300}, {VEHICLE_LIST::DALA, 120}};
            for (int i = 0; i < 3; ++i) {
                const std::string n = std::to_string(i);
                Bay bay;
                bay.vehicle = &object("Vehicle" + n, false);
                bay.dummy = &object("Dummy" + n);
                bay.shutter = &object("Shutter" + n);
                // Starts disabled, so an enabled animation later tells which shutter was opened.
                bay.shutter->addComponent<engine::Animation>().setEnabled(false);
                bay.panel = &object("Panel" + n, false);
                bay.zone = &object("Bay" + n);
                // Centres lie at x = 0, 8 and 16 and a zone is 3 m wide, which leaves 5 m between
                // neighbours: the walker is never in two bays at once.
                bay.zone->transform().setLocalPosition({8.0f * static_cast<float>(i), 1.0f, 6.0f});
                bay.zone->addComponent<engine::BoxCollider>(glm::vec3(3.0f, 2.0f, 4.0f)).setIsTrigger(true);
                bay.zone->addComponent<game::ThirdPersonCarSelection>().currentCarName = parked[i].first;
                // Records and panels are matched by position: entry i here goes with entry i of
                // VehicleProperties, so both lists must be filled in the same order.
                garage->playerVehicleArray.push_back(
                    {parked[i].first, bay.vehicle, bay.dummy, parked[i].second, bay.shutter});
                garage->VehicleProperties.push_back(bay.panel);
                bays.push_back(bay);
            }
        });
        // Lets the components start and the walker settle. At the origin it is still 4 m short of
        // the first zone, so no bay is entered yet.
        frames(5, 0.02);
    }

    /// Walks the character to x and then 6 m forward into that bay's zone.
    void walkInto(float x) {
        // Goes back to the starting row first, so the walk covers the same 6 m wherever the
        // previous one ended.
        walker->transform().setPosition({x, 0.0f, 0.0f});
        frames(2, 0.02);
        walker->setWalkInput(1.0f, 0.0f);
        frames(100, 0.02); // 3 m/s: inside the zone (4..8 m) after about 1.5 s
        walker->clearWalkInput();
        frames(2, 0.02);
    }
    void walkOut() {
        // Keeps x and jumps to z = -10, behind the starting row and 14 m from the near edge of the
        // zones.
        walker->transform().setPosition({walker->transform().position().x, 0.0f, -10.0f});
        frames(3, 0.02);
    }
    // Lets a test assert that exactly one panel is open, which looking at the expected panel alone
    // would not show.
    int activePanels() const {
        int n = 0;
        for (const Bay& b : bays)
            n += b.panel->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(GarageTest, WalkingIntoABayShowsItsPanelAndButtonAndLeavingHidesThem) {
    keys::TotalCoins.set(75);
    build();
    EXPECT_EQ(wallet->text, "75");
    EXPECT_FALSE(timerHud->activeSelf());
    EXPECT_FALSE(distanceHud->activeSelf());

    // The wallet holds only 75, yet the buy button is offered: whether the coins suffice is
    // decided later, when the purchase dialogue is asked for.
    walkInto(8.0f); // LE_MANS, 300 coins, not bought
    // The index is the bay's position in playerVehicleArray, not the value of its vehicle
    // enumerator.
    EXPECT_EQ(garage->currentVehicleIndex, 1);
    EXPECT_TRUE(log().contains("current vehicle index 1"));
    EXPECT_TRUE(buy->activeSelf());
    EXPECT_FALSE(select->activeSelf());
    EXPECT_EQ(buttonPrice->text, "300 $");
    EXPECT_TRUE(bays[1].panel->activeSelf());
    EXPECT_EQ(activePanels(), 1);

    walkOut();
    EXPECT_FALSE(buy->activeSelf());
    EXPECT_FALSE(select->activeSelf());
    EXPECT_EQ(activePanels(), 0);
}

TEST_F(GarageTest, TheSelectButtonShowsForFreeAndBoughtVehiclesOnly) {
    struct Case {
        const char* what;
        VEHICLE_LIST bay;
        int flag; // -1: no key
        bool showsSelect;
    };
    // A price of zero makes the flag irrelevant. For a priced vehicle only the exact value 1
    // counts as bought, so 2 still shows the buy button.
    const Case cases[] = {
        {"free, no flag", VEHICLE_LIST::MUSTANG, -1, true},
        {"free, flag 0", VEHICLE_LIST::MUSTANG, 0, true},
        {"priced, bought", VEHICLE_LIST::DALA, 1, true},
        {"priced, flag 2 is not bought", VEHICLE_LIST::DALA, 2, false},
        {"priced, no flag", VEHICLE_LIST::DALA, -1, false},
    };
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.flag >= 0) keys::GarageVehicle("DALA").set(c.flag);
        if (c.flag >= 0) keys::GarageVehicle("MUSTANG").set(c.flag);
        // Clears the buttons left by the previous case, so what is checked comes from the call
        // below.
        garage->hideSelectCarButton();
        garage->showSelectCarButton(c.bay);
        EXPECT_EQ(select->activeSelf(), c.showsSelect);
        EXPECT_EQ(buy->activeSelf(), !c.showsSelect);
    }
}

// The comparison is inclusive: with a price of 120, 120 coins open the purchase dialogue and 119
// open the one about lacking coins.
TEST_F(GarageTest, CoinsEqualToThePriceBuyOneCoinLessDoesNot) {
    build();
    for (const auto& [coins, opensPurchase] : {std::pair{120, true}, std::pair{119, false}}) {
        SCOPED_TRACE(coins);
        // Changed after the build, so the garage has to read the stored balance when asked rather
        // than one remembered from its start.
        keys::TotalCoins.set(coins);
        purchaseDialog->setActive(false);
        lackDialog->setActive(false);
        // Makes DALA the current vehicle, whose price the dialogue then uses; without it there
        // would be no chosen bay.
        garage->showSelectCarButton(VEHICLE_LIST::DALA);
        garage->showPurchaseDialog();
        EXPECT_EQ(purchaseDialog->activeSelf(), opensPurchase);
        EXPECT_EQ(lackDialog->activeSelf(), !opensPurchase);
        if (opensPurchase) EXPECT_EQ(dialogPrice->text, "120 $");
        EXPECT_EQ(keys::TotalCoins.get(), coins) << "asking changes nothing";
    }
}

// From 500 coins the price of 120 leaves 380, both in the stored balance and in the wallet text.
TEST_F(GarageTest, BuyingTakesThePriceAndTheVehicleStaysBought) {
    keys::TotalCoins.set(500);
    build();
    walkInto(16.0f); // DALA
    // Only opens the dialogue; the coins and the flag change in the confirming call after it.
    garage->showPurchaseDialog();
    garage->yesBtnPurchaseDialog();
    EXPECT_EQ(keys::TotalCoins.get(), 380);
    EXPECT_EQ(wallet->text, "380");
    EXPECT_EQ(keys::GarageVehicle("DALA").get(), 1);
    EXPECT_FALSE(keys::GarageVehicle("LE_MANS").isPresent()) << "no other vehicle's flag is touched";
    EXPECT_FALSE(purchaseDialog->activeSelf());
    EXPECT_FALSE(buy->activeSelf());
    EXPECT_TRUE(select->activeSelf());

    // Everything in the scene is rebuilt, so the select button can only come from the flag kept in
    // the preferences: DALA still has its price of 120.
    restart();
    build();
    walkInto(16.0f);
    EXPECT_TRUE(select->activeSelf()) << "bought for good: the next run offers it to drive";
    EXPECT_FALSE(buy->activeSelf());
}

// TRUCK is in none of the three records, so the lookup settles on index 0, the free MUSTANG, and
// shows its panel and select button.
TEST_F(GarageTest, ABayNamingNoParkedVehicleFallsBackToTheFirst) {
    build();
    garage->showSelectCarButton(VEHICLE_LIST::TRUCK);
    EXPECT_EQ(garage->currentVehicleIndex, 0);
    EXPECT_TRUE(select->activeSelf()) << "record 0 is free";
    EXPECT_TRUE(bays[0].panel->activeSelf());
}

TEST_F(GarageTest, TakingAVehicleKeepsOnlyItAndHandsItToTheLevel) {
    for (const bool isFreeMode : {false, true}) {
        SCOPED_TRACE(isFreeMode ? "free mode" : "timed mode");
        bays.clear();
        build(isFreeMode);
        engine::GameObject* handed = nullptr;
        garage->onVehicleTaken.addListener([&](engine::GameObject& v) { handed = &v; });
        walkInto(8.0f);
        walkOut();
        walkInto(16.0f); // the bay last entered is the one taken
        engine::Ref<engine::GameObject> first(bays[0].vehicle), second(bays[1].vehicle);
        garage->ShutterOpen();
        EXPECT_TRUE(bays[2].shutter->getComponent<engine::Animation>()->enabled());
        EXPECT_FALSE(bays[1].shutter->getComponent<engine::Animation>()->enabled());
        EXPECT_FALSE(blackOut->activeSelf());

        frames(49, 0.02); // 0.98 s: the shutter still opening
        EXPECT_FALSE(bays[2].vehicle->activeSelf());
        frames(2, 0.02);
        EXPECT_TRUE(blackOut->activeSelf());
        EXPECT_EQ(garage->currentVehicle.get(), bays[2].vehicle);
        EXPECT_EQ(handed, bays[2].vehicle);
        EXPECT_TRUE(bays[2].vehicle->activeSelf());
        EXPECT_FALSE(bays[2].dummy->activeSelf());
        EXPECT_TRUE(bays[0].dummy->activeSelf()) << "the other bays keep their display models";
        EXPECT_EQ(timerHud->activeSelf(), !isFreeMode);
        EXPECT_EQ(distanceHud->activeSelf(), !isFreeMode);
        EXPECT_FALSE(walkingHud->activeSelf());
        EXPECT_TRUE(drivingHud->activeSelf());
        EXPECT_EQ(activePanels(), 0);

        frame();
        EXPECT_FALSE(first) << "the other drivable vehicles are gone";
        EXPECT_FALSE(second);
        frames(80, 0.02);
        EXPECT_FALSE(blackOut->activeSelf()) << "the cover lifts 1.5 s later";
    }
}

} // namespace
