// The vehicle selection screen: locks, prices, purchases and the way into the level.

#include "engine/ui/Text.h"
#include "game/gameplay/GameController.h"
#include "game/garage/CarSelection.h"
#include "game/garage/CharacterMatChange.h"
#include "game/garage/LockController.h"
#include "game/garage/VehicleContentHandler.h"
#include "game/garage/VehicleSelection.h"
#include "game/state/PrefKeys.h"
#include "tests/support/TestEngine.h"

namespace {

namespace keys = game::state::keys;

// Checks how vehicle locks, the coin wallet and the selection screen work together, with the
// stored preferences as the shared state. The scene is built with the button list hidden; showing
// it makes each lock read its stored flag and unlock itself if it is free. A press goes through
// the content handler, which either stores the vehicle and starts the level or opens a dialogue on
// the screen object. Confirming there buys the button pressed last, so the order is build, show,
// press, then YES. The last test covers the character colour chooser by itself.
class VehicleLocksTest : public testing_support::EngineTest {
protected:
    game::VehicleSelection* screen = nullptr;
    game::VehicleContentHandler* content = nullptr;
    game::GameController* controller = nullptr;
    // Filled in screen order, so an index here is a button's place and not its vehicle id. build()
    // only appends, so a test that builds twice must clear it first or it would press buttons of
    // the earlier scene.
    std::vector<game::LockController*> locks;
    engine::GameObject *purchase = nullptr, *notEnough = nullptr, *list = nullptr;

    /// Three buttons in screen order with vehicle ids 4, 2 and 7 and prices 0, 150 and -5, the
    /// list hidden until `show` is called (as the pause screen opens it).
    void build() {
        // One test builds twice on the same engine, so the empty loading scene is registered just
        // the first time. It gives a level start somewhere to go.
        if (!engine().scenes().hasScene("ORVAInGameLoadingAnimated"))
            engine().scenes().registerScene("ORVAInGameLoadingAnimated", [](engine::Scene&) {});
        loadFixture([&](engine::Scene& s) {
            auto& gc = s.createObject("GameController");
            controller = &gc.addComponent<game::GameController>();
            // Vehicles are looked up by id, so eight of them are needed for id 7 to be a valid
            // index.
            for (int i = 0; i < 8; ++i) {
                auto& v = s.createObject("Vehicle" + std::to_string(i));
                v.setActive(false);
                controller->Vehicles.push_back(&v);
            }
            auto& screenObject = s.createObject("VehicleSelection");
            screen = &screenObject.addComponent<game::VehicleSelection>();
            purchase = &s.createObject("Purchase", &screenObject);
            notEnough = &s.createObject("NotEnough", &screenObject);
            purchase->setActive(false);
            notEnough->setActive(false);
            screen->PurchaseDialogue = purchase;
            screen->NotEnoughCoinsDialogue = notEnough;
            list = &s.createObject("List", &screenObject);
            // Hidden before the handler and the buttons are added, so no lock is displayed while
            // its fields are still being filled in.
            list->setActive(false);
            content = &list->addComponent<game::VehicleContentHandler>();
            content->VS = screen;
            // No id equals its button's place, so code that confuses the two stores a visibly
            // wrong number.
            const std::pair<int, int> buttons[] = {{4, 0}, {2, 150}, {7, -5}};
            for (const auto& [id, price] : buttons) {
                auto& button = s.createObject("Button" + std::to_string(id), list);
                auto& lock = button.addComponent<game::LockController>();
                lock.id = id;
                lock.price = price;
                lock.prefix = "Car";
                lock.priceText = &s.createObject("Price", &button).addComponent<engine::Text>();
                lock.lockImage = &s.createObject("Lock", &button);
                locks.push_back(&lock);
            }
        });
    }
    void show() {
        list->setActive(true);
        // The locks refresh once the list is active, and this frame lets that happen before a test
        // looks at them.
        frame();
    }
    // Calls the handler directly with the button's object, as a click would, without going through
    // the UI.
    void press(int button) { content->VehicleSelect(&locks[static_cast<std::size_t>(button)]->gameObject()); }
};

TEST_F(VehicleLocksTest, FreeVehiclesUnlockForGoodOnFirstDisplay) {
    build();
    EXPECT_FALSE(keys::VehicleButtonUnlocked("Car", 4).isPresent()) << "nothing is written before display";
    show();
    EXPECT_FALSE(locks[0]->isLock);
    EXPECT_FALSE(locks[2]->isLock) << "a negative price is free too";
    EXPECT_TRUE(locks[1]->isLock);
    EXPECT_TRUE(locks[1]->lockImage->activeSelf());
    EXPECT_FALSE(locks[0]->lockImage->activeSelf());
    EXPECT_EQ(keys::VehicleButtonUnlocked("Car", 4).get(), 1);
    EXPECT_EQ(keys::VehicleButtonUnlocked("Car", 7).get(), 1);
    // The vehicle that costs something gets no entry at all, rather than a stored 0.
    EXPECT_FALSE(keys::VehicleButtonUnlocked("Car", 2).isPresent());
    EXPECT_EQ(locks[1]->priceText->text, "150");
    EXPECT_EQ(locks[2]->priceText->text, "-5");
}

TEST_F(VehicleLocksTest, AnyNonZeroFlagUnlocksAndTheStateIsReadAgainOnEachDisplay) {
    build();
    show();
    EXPECT_TRUE(locks[1]->isLock);
    list->setActive(false);
    // Written while the list is hidden, so only a fresh read on the next display can pick it up.
    // The value 2 shows that the flag is not compared with 1.
    keys::VehicleButtonUnlocked("Car", 2).set(2);
    show();
    EXPECT_FALSE(locks[1]->isLock);
}

TEST_F(VehicleLocksTest, AnUnlockedVehicleStoresItsIdNotItsPlaceAndStartsTheLevel) {
    // Starts from 0, which is also the place of the button pressed below, so a stored place would
    // show up as 0 instead of 4.
    keys::SelectedVehicle.set(0);
    build();
    show();
    press(0); // the first button on screen carries vehicle 4
    EXPECT_EQ(keys::SelectedVehicle.get(), 4);
    EXPECT_EQ(keys::ORVASceneToLoadName.get(), "GamePlay");
}

TEST_F(VehicleLocksTest, ALockedVehicleAsksToBuyOrSaysThereAreTooFewCoins) {
    // The two sides of the limit for a price of 150: exactly enough coins open the purchase, one
    // coin fewer does not.
    for (const auto& [coins, opensPurchase] : {std::pair{150, true}, std::pair{149, false}}) {
        SCOPED_TRACE(coins);
        keys::TotalCoins.set(coins);
        locks.clear();
        build();
        show();
        press(1);
        EXPECT_EQ(purchase->activeSelf(), opensPurchase);
        EXPECT_EQ(notEnough->activeSelf(), !opensPurchase);
        // The button and its list are remembered in both cases, even when there are too few coins
        // to buy.
        EXPECT_EQ(screen->SelectedObj.get(), &locks[1]->gameObject());
        EXPECT_EQ(screen->SelectedObjContent.get(), list);
        // Asking costs nothing; the wallet changes only on confirmation.
        EXPECT_EQ(keys::TotalCoins.get(), coins);
        EXPECT_FALSE(keys::ORVASceneToLoadName.isPresent()) << "a locked vehicle does not start the level";
        screen->closeDailogue();
        EXPECT_FALSE(purchase->activeSelf());
        EXPECT_FALSE(notEnough->activeSelf());
    }
}

TEST_F(VehicleLocksTest, BuyingTakesThePriceUnlocksAndPlaysTheNewVehicleAtOnce) {
    keys::TotalCoins.set(150);
    build();
    show();
    press(1);
    // Acts on the button remembered by the press above, takes 150 - 150 = 0 and goes on to the
    // level without a second press.
    screen->YES();
    EXPECT_EQ(keys::TotalCoins.get(), 0);
    EXPECT_EQ(keys::VehicleButtonUnlocked("Car", 2).get(), 1);
    EXPECT_FALSE(locks[1]->isLock);
    EXPECT_EQ(keys::SelectedVehicle.get(), 2);
    // Activated by id, so this is the vehicle at index 2 and not the one at the button's place.
    EXPECT_TRUE(controller->Vehicles[2]->activeSelf());
    EXPECT_FALSE(purchase->activeSelf());
    EXPECT_TRUE(log().contains("Vehicle is Purchased Nowwwwww", engine::LogLevel::Error));
    EXPECT_EQ(keys::ORVASceneToLoadName.get(), "GamePlay");
}

TEST_F(VehicleLocksTest, TheWalletNeverGoesBelowZeroAndYesWithoutAButtonDoesNothing) {
    keys::TotalCoins.set(100);
    build();
    show();
    // No button has been pressed, so there is nothing to buy and the wallet must stay as it was.
    screen->YES();
    EXPECT_EQ(keys::TotalCoins.get(), 100);
    // Called directly, past the screen's check for enough coins. The result of -50 is held at 0,
    // both in the stored wallet and in the lock's own copy.
    locks[1]->Purchased(); // 100 - 150
    EXPECT_EQ(keys::TotalCoins.get(), 0);
    EXPECT_EQ(locks[1]->totalCoins, 0);
}

TEST_F(VehicleLocksTest, TheCharacterColourIsRememberedAndOutOfRangeColoursChangeNothing) {
    engine::MaterialRef material = engine::Material::create();
    std::vector<engine::TextureRef> textures;
    // The textures have the same pixels, so the checks below depend on which texture object the
    // material holds.
    for (int i = 0; i < 5; ++i)
        textures.push_back(engine::Texture::create(1, 1, {0, 0, 0, 255}));
    game::CharacterMatChange* chooser = nullptr;
    engine::GameObject* chooserScreen = nullptr;
    // Stored before the scene loads because the chooser reads it on start. Colours count from 0,
    // so 3 selects tex4, which is textures[3].
    keys::SelectedCharColor.set(3);
    loadFixture([&](engine::Scene& s) {
        chooser = &s.createObject("Chooser").addComponent<game::CharacterMatChange>();
        chooserScreen = &s.createObject("ChooserScreen");
        chooser->CharacterChangeScree = chooserScreen;
        chooser->original_mat = material;
        chooser->tex1 = textures[0];
        chooser->tex2 = textures[1];
        chooser->tex3 = textures[2];
        chooser->tex4 = textures[3];
        chooser->tex5 = textures[4];
    });
    frame();
    EXPECT_EQ(material->mainTexture(), textures[3]) << "the stored colour is applied on start";
    EXPECT_FALSE(chooserScreen->activeSelf());
    // Opens the screen first; otherwise the later check that it stays open would prove nothing.
    chooser->CharacterChangeClicked();
    // With five colours the valid numbers are 0 to 4, so 5 is the first one out of range. It must
    // leave the material, the stored choice and the screen alone.
    chooser->ChangeMat(5);
    EXPECT_EQ(material->mainTexture(), textures[3]);
    EXPECT_EQ(keys::SelectedCharColor.get(), 3);
    EXPECT_TRUE(chooserScreen->activeSelf()) << "an unknown colour leaves the screen open";
    chooser->ChangeMat(0);
    EXPECT_EQ(material->mainTexture(), textures[0]);
    EXPECT_EQ(keys::SelectedCharColor.get(), 0);
    EXPECT_FALSE(chooserScreen->activeSelf());
}

} // namespace
