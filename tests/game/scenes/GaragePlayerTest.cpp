// The garage end to end, as a player: a fresh install finishes level 1 for coins, walks the
// character to a bay, buys a car with those coins and drives it; the next run of the game still
// owns it and plays free mode, chosen on the pre-game selection screen; a photo is taken.

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/NitroManager.h"
#include "game/gameplay/Timer.h"
#include "game/garage/GarageVisit.h"
#include "game/state/PlayerCar.h"
#include "game/garage/ScreenShotScript.h"
#include "game/garage/ThirdPersonVehicleHandler.h"
#include "game/scenes/GameSetupPanel.h"
#include "game/scenes/gameplay/LevelDesigns.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/gameplay/VehicleDesigns.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "tests/support/PlayerTap.h"
#include "tests/game/scenes/AuditedSceneTest.h"
#include "tests/support/EveryFrameDrawn.h"
#include "tests/support/TestEngine.h"

#include <cmath>
#include <functional>

namespace {

namespace keys = game::state::keys;
using engine::KeyCode;

class GaragePlayerTest : public testing_support::AuditedSceneTest {
protected:
    GaragePlayerTest() { startGame(); }

    /// What a start of the game leaves behind: the scenes, the level count, level 1 unlocked.
    void startGame() {
        m_ui = &engine().addModule<engine::UiSystem>();
        watchRules();
        game::registerScenes(engine().scenes());
        keys::TotalLevels.set(game::ORVAGameplaySettings::getTotalNoOfLevels());
        if (keys::UnlockedLevelsCount.get() == 0) keys::UnlockedLevelsCount.set(1);
    }

    void click(const std::string& name) {
        m_ui->refreshLayout();
        auto done = m_ui->automation().click(name);
        ASSERT_TRUE(done) << name << ": " << done.message;
        frame();
    }
    bool isShown(const std::string& name) {
        m_ui->refreshLayout();
        return m_ui->automation().isVisible(name);
    }
    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            frame();
            if (done()) return true;
        }
        return false;
    }
    bool inGameplay() { return engine().scenes().activeSceneName() == "Gameplay"; }

    void dismissHelpIfShown() {
        if (isShown("AirHelpOk")) click("AirHelpOk");
    }

    /// W to the lip, hands off in the air, W again on the ground, until the result screen.
    bool driveToTheResult(engine::GameObject& car) {
        auto* vehicle = car.getComponent<engine::VehicleController>();
        bool wasAirborne = false;
        engine().input().pressKey(KeyCode::W);
        const bool done = runUntil(
            [&] {
                const bool isFlying =
                    car.transform().position().z > 0.0f && vehicle->groundedWheelCount() == 0;
                if (isFlying && !wasAirborne) engine().input().releaseKey(KeyCode::W);
                if (wasAirborne && vehicle->areAllWheelsGrounded() && !engine().input().getKey(KeyCode::W))
                    engine().input().pressKey(KeyCode::W);
                wasAirborne = wasAirborne || isFlying;
                return isShown("GameCompleteScreen");
            },
            40.0);
        engine().input().releaseKey(KeyCode::W);
        return done;
    }

    /// Walks the character with the keys until it stands in `bay`'s zone: turn towards it with
    /// A or D, walk with W.
    bool walkIntoBay(const std::string& bay) {
        engine::GameObject* zone = engine::GameObject::find("Garage/" + bay);
        engine::GameObject* walker = engine::GameObject::findWithTag("Player");
        if (!zone || !walker) return false;
        auto& input = engine().input();
        // Which way D turns.
        const glm::vec3 before = walker->transform().forward();
        input.pressKey(KeyCode::D);
        frames(5);
        input.releaseKey(KeyCode::D);
        const float dTurnsTo = glm::cross(before, walker->transform().forward()).y;
        const glm::vec3 goal = zone->transform().position();
        const bool arrived = runUntil(
            [&] {
                glm::vec3 to = goal - walker->transform().position();
                to.y = 0.0f;
                const bool isThere = std::abs(to.x) < 1.5f && std::abs(to.z) < 1.2f;
                glm::vec3 f = walker->transform().forward();
                f.y = 0.0f;
                const float side = glm::cross(glm::normalize(f), glm::normalize(to)).y;
                const bool turnD = (side > 0.0f) == (dTurnsTo > 0.0f);
                const bool isFacing = glm::dot(glm::normalize(f), glm::normalize(to)) > 0.97f;
                auto set = [&](KeyCode k, bool down) {
                    if (down && !input.getKey(k)) input.pressKey(k);
                    if (!down && input.getKey(k)) input.releaseKey(k);
                };
                set(KeyCode::D, !isThere && !isFacing && turnD);
                set(KeyCode::A, !isThere && !isFacing && !turnD);
                set(KeyCode::W, !isThere && glm::dot(glm::normalize(f), glm::normalize(to)) > 0.7f);
                return isThere;
            },
            30.0);
        for (KeyCode k : {KeyCode::W, KeyCode::A, KeyCode::D})
            input.releaseKey(k);
        frames(3);
        return arrived;
    }

    /// From a level's result screen (or its pause screen) into the garage.
    void openTheGarage(const std::string& button) {
        click(button);
        ASSERT_TRUE(
            runUntil([&] { return inGameplay() && game::ThirdPersonVehicleHandler::Instance.get(); }, 10.0));
        frames(2);
        dismissHelpIfShown();
    }

    /// A level opened on a garage visit; returns the walking character.
    engine::GameObject* visitTheGarage() {
        game::GarageVisit::request();
        engine().scenes().loadScene("GamePlay");
        frames(2);
        dismissHelpIfShown();
        return engine::GameObject::findWithTag("Player");
    }

    engine::GameObject* carInPlay() const {
        auto* controller = game::GameController::Instance.get().get();
        return controller ? controller->currentVehicleObj.get() : nullptr;
    }

    engine::UiSystem* m_ui = nullptr;
};

TEST_F(GaragePlayerTest, LevelCoinsBuyACarThatIsDrivenKeptForTheNextRunAndPlayedInFreeMode) {
    skipRule({"error-line", "the test has no renderer, so the picture photo mode takes is an error line"});
    // A fresh install plays level 1 in timed mode with the first car.
    engine().scenes().loadScene("GamePlay");
    frames(2);
    ASSERT_TRUE(inGameplay());
    dismissHelpIfShown();
    click("ObjectiveOk");
    ASSERT_NE(carInPlay(), nullptr);
    ASSERT_TRUE(driveToTheResult(*carInPlay()));
    // The card gift before the result: a card picked, the gift taken.
    ASSERT_TRUE(isShown("RandomCardScreen/Card0"));
    click("RandomCardScreen/Card0");
    click("RandomCardScreen/DoneButton");
    frames(120); // the counters run on the result screen
    const int coins = keys::TotalCoins.get();
    ASSERT_GE(coins, 100) << "level 1 pays at least the first tier";

    // To the garage; the Classic (DALA) costs 100 coins.
    openTheGarage("GameCompleteScreen/GarageButton");
    EXPECT_EQ(carInPlay(), nullptr) << "no car until one is chosen";
    EXPECT_FALSE(isShown("DrivingCanvas"));
    EXPECT_FALSE(isShown("DamageBox")) << "no damage bar on foot";
    ASSERT_TRUE(walkIntoBay("Bay7"));
    EXPECT_TRUE(isShown("Properties7"));
    ASSERT_TRUE(isShown("BuyCarButton"));
    EXPECT_EQ(m_ui->automation().textOf("BuyPrice").value_or(""), "100 $");
    click("BuyCarButton");
    click("PurchaseYes");
    EXPECT_EQ(keys::TotalCoins.get(), coins - 100);
    EXPECT_EQ(keys::GarageVehicle("DALA").get(), 1);
    ASSERT_TRUE(isShown("SelectCarButton"));
    click("SelectCarButton");
    ASSERT_TRUE(runUntil([&] { return carInPlay() != nullptr; }, 2.0));
    engine::GameObject* bought = carInPlay();
    EXPECT_EQ(bought->name(), "Vehicle7");
    EXPECT_EQ(game::state::PlayerCar::current(), bought);
    EXPECT_TRUE(isShown("GarageBlackOut"));
    frames(2);
    EXPECT_EQ(engine::GameObject::find("Vehicle0"), nullptr) << "the other cars are gone";
    EXPECT_FALSE(isShown("GarageCanvas"));
    ASSERT_TRUE(runUntil([&] { return !isShown("GarageBlackOut"); }, 2.0));
    EXPECT_TRUE(isShown("TimeBox")) << "timed mode shows the countdown";
    EXPECT_TRUE(isShown("DamageBox")) << "and the damage bar comes back with the car";
    click("ObjectiveOk");
    const int beforeDrive = keys::TotalCoins.get();
    ASSERT_TRUE(driveToTheResult(*bought)) << "the bought car drives level 1 to the end";
    frames(120);
    EXPECT_GT(keys::TotalCoins.get(), beforeDrive);

    // The next run still owns it; this time free mode, chosen before play.
    restart();
    startGame();
    game::scenes::GameSetupPanel setup;
    loadFixture([&](engine::Scene& s) {
        auto& canvas = engine::ui::canvas(s, "MenuCanvas");
        setup = game::scenes::buildGameSetupPanel(s, canvas, {0, 0}, {0, 0});
    });
    frame();
    click("StuntModesButton");
    click("FreeModeButton");
    EXPECT_EQ(keys::SelectedMode.get(), 1);
    click("SetupPlay");
    ASSERT_TRUE(runUntil([&] { return inGameplay(); }, 10.0));
    frames(2);
    dismissHelpIfShown();
    click("PauseButton");
    openTheGarage("PauseScreen/GarageButton");
    ASSERT_TRUE(walkIntoBay("Bay7"));
    EXPECT_TRUE(isShown("SelectCarButton")) << "bought in the last run";
    EXPECT_FALSE(isShown("BuyCarButton"));
    click("SelectCarButton");
    ASSERT_TRUE(runUntil([&] { return carInPlay() != nullptr && !isShown("GarageBlackOut"); }, 4.0));
    EXPECT_FALSE(isShown("TimeBox")) << "free mode hides the countdown";
    EXPECT_FALSE(isShown("DistanceBox"));
    ASSERT_TRUE(driveToTheResult(*carInPlay()));

    // A photo of the result.
    const int photos = keys::ImageName.get();
    engine().input().pressKey(KeyCode::C);
    frame();
    engine().input().releaseKey(KeyCode::C);
    frame();
    auto* camera = engine::GameObject::find("PhotoCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->activeSelf());
    engine().input().pressKey(KeyCode::F);
    frame();
    engine().input().releaseKey(KeyCode::F);
    frame(0.02);
    EXPECT_GT(keys::ImageName.get(), photos);
    EXPECT_TRUE(log().contains("photo " + std::to_string(photos + 1) + " goes to "));
    frames(60);
    EXPECT_TRUE(isShown("GameCompleteScreen")) << "the result stays up behind the photo camera";
}

// The car taken in the garage replaces the one the scene was built with: everything that follows
// the player's car follows the new one, seen as the player sees it.
TEST_F(GaragePlayerTest, EverythingThatFollowsThePlayersCarFollowsTheOneTakenInTheGarage) {
    game::GarageVisit::request();
    engine().scenes().loadScene("GamePlay");
    frames(2);
    ASSERT_TRUE(inGameplay());
    dismissHelpIfShown();
    ASSERT_TRUE(walkIntoBay("Bay0")); // a free car, not the one the level would have started with
    click("SelectCarButton");
    ASSERT_TRUE(runUntil([&] { return carInPlay() != nullptr && !isShown("GarageBlackOut"); }, 4.0));
    engine::GameObject* taken = carInPlay();
    ASSERT_EQ(taken->name(), "Vehicle1");
    EXPECT_EQ(game::state::PlayerCar::current(), taken);
    auto* vehicle = taken->getComponent<engine::VehicleController>();
    EXPECT_TRUE(static_cast<bool>(vehicle->crashReport)) << "its dents count on the damage bar";
    auto* nitro = engine::GameObject::find("GameController")->getComponent<game::NitroManager>();
    EXPECT_EQ(nitro->currentCar.get(), taken);

    // Driving off closes the objective panel, and the first level's tutorial moves on from GAS.
    ASSERT_TRUE(isShown("ObjectiveScreen"));
    engine().input().pressKey(KeyCode::W);
    frames(3);
    engine().input().releaseKey(KeyCode::W);
    EXPECT_FALSE(isShown("ObjectiveScreen"));
    ASSERT_TRUE(runUntil([&] { return isShown("WelcomeHelp"); }, 2.0));
    click("TutorialOk");
    ASSERT_TRUE(runUntil([&] { return isShown("GasHelp"); }, 2.0));
    engine().input().pressKey(KeyCode::W);
    frames(3);
    engine().input().releaseKey(KeyCode::W);
    EXPECT_TRUE(runUntil([&] { return isShown("SteerHelp"); }, 2.0)) << "the GAS card stays up";

    // To the result; REPLAY shows the taken car's jump.
    ASSERT_TRUE(driveToTheResult(*taken));
    click("RandomCardScreen/Card0");
    click("RandomCardScreen/DoneButton");
    frames(30);
    click("GameCompleteScreen/ReplayButton");
    EXPECT_TRUE(isShown("ReplayCanvas"));
    auto* ghost = engine::GameObject::find("ReplayCar");
    ASSERT_NE(ghost, nullptr);
    frames(30);
    EXPECT_GT(glm::length(ghost->transform().position() - taken->transform().position()), 5.0f)
        << "the replay shows the jump, not the car where it stands";

    // Home: the menu's turntable carries the car taken, not the saved choice's.
    click("ReplayEnd");
    click("GameCompleteScreen/HomeButton");
    ASSERT_TRUE(runUntil([&] { return engine().scenes().activeSceneName() == "MainMenu"; }, 10.0));
    engine::GameObject* shown = engine::GameObject::find("ShowcaseCar");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->findChild("Body")->transform().localScale(), game::scenes::vehicleDesigns()[1].bodySize);
}

// A car bought in the garage is owned on CHANGE CAR and one bought there is owned in the garage;
// both show the one price, and a saved choice of a car never bought is not driven.
TEST_F(GaragePlayerTest, ACarBoughtEitherWayIsOwnedBothWaysAtOnePrice) {
    keys::GarageVehicle("DESTRUCTIBLE_CAR_TWO").set(1);          // bought in the garage (vehicle 5)
    keys::VehicleButtonUnlocked("VehicleUnlocked", 7).set(1);    // bought on CHANGE CAR (DALA)
    keys::SelectedVehicle.set(3);                                 // LE MANS, never bought
    engine().scenes().loadScene("GamePlay");
    frames(2);
    dismissHelpIfShown();
    ASSERT_NE(carInPlay(), nullptr);
    EXPECT_EQ(carInPlay()->name(), "Vehicle0") << "a saved car that was never bought went on the track";
    click("ObjectiveOk");

    click("PauseButton");
    click("VehicleButton");
    ASSERT_TRUE(isShown("VehicleSelectionScreen"));
    EXPECT_FALSE(isShown("Car5/Lock")) << "bought in the garage, LOCKED here";
    ASSERT_TRUE(isShown("Car3/Lock"));
    EXPECT_EQ(m_ui->automation().textOf("Car3/Lock/Price").value_or(""), "800") << "the garage asks 800";
    const int coins = keys::TotalCoins.get();
    click("Car5");
    EXPECT_EQ(keys::TotalCoins.get(), coins) << "paid twice";
    ASSERT_TRUE(runUntil([&] { return inGameplay() && carInPlay() && carInPlay()->name() == "Vehicle5"; }, 10.0));
    frames(2);
    dismissHelpIfShown();
    click("ObjectiveOk");
    click("PauseButton");
    click("PauseRestartButton");
    ASSERT_TRUE(runUntil([&] { return engine().scenes().activeSceneName() != "Gameplay"; }, 2.0));
    ASSERT_TRUE(runUntil([&] { return inGameplay() && carInPlay(); }, 10.0));
    EXPECT_EQ(carInPlay()->name(), "Vehicle5") << "gone after RESTART";
    frames(2);
    dismissHelpIfShown();
    click("ObjectiveOk");
    click("PauseButton");

    openTheGarage("PauseScreen/GarageButton");
    ASSERT_TRUE(walkIntoBay("Bay1"));
    EXPECT_EQ(m_ui->automation().textOf("BuyPrice").value_or(""), "800 $");
    EXPECT_EQ(m_ui->automation().textOf("Properties1/Price").value_or(""), "800 coins");
    ASSERT_TRUE(walkIntoBay("Bay7"));
    EXPECT_TRUE(isShown("SelectCarButton")) << "bought on CHANGE CAR, for sale in the garage";
    EXPECT_EQ(m_ui->automation().textOf("Properties7/Price").value_or(""), "OWNED") << "its panel asks a price";
    EXPECT_FALSE(isShown("BuyCarButton"));
}

// The garage's purchase and not-enough-coins dialogues own the input while shown: the colour
// swatches under them take no tap and no Tab, and the back key answers the dialogue.
TEST_F(GaragePlayerTest, TheGaragesCarDialoguesKeepTheColourSwatchesUnderThemOutOfReachAndTheCarsPanelAside) {
    struct Case {
        int coins;
        const char* dialogue;
    };
    for (const Case& c : {Case{0, "LackCoinsDialog"}, Case{1000000, "PurchaseDialog"}}) {
        SCOPED_TRACE(c.coins);
        keys::TotalCoins.set(c.coins);
        keys::SelectedCharColor.set(3);
        game::GarageVisit::request();
        engine().scenes().loadScene("GamePlay");
        frames(2);
        dismissHelpIfShown();
        ASSERT_TRUE(walkIntoBay("Bay1"));
        ASSERT_TRUE(isShown("Properties1/Price")) << "the car's panel beside the dialogue's place";
        click("ColourButton");
        ASSERT_TRUE(isShown("CharacterColourScreen"));
        click("BuyCarButton");
        ASSERT_TRUE(isShown(c.dialogue));
        // The dialogue covers half the car's panel: the panel stands aside rather than show cut.
        EXPECT_FALSE(isShown("Properties1/Price")) << "the car's panel sticks out from under " << c.dialogue;
        m_ui->refreshLayout();
        ASSERT_TRUE(testing_support::playerTap(engine(), *m_ui, "CharacterColourScreen/Colour0"));
        EXPECT_EQ(keys::SelectedCharColor.get(), 3) << "a tap on a swatch went through the dialogue";
        EXPECT_TRUE(isShown(c.dialogue));
        for (int i = 0; i < 3; ++i) {
            engine().input().pressKey(KeyCode::Tab);
            frame();
            engine().input().releaseKey(KeyCode::Tab);
            frame();
            auto* focused = m_ui->pointer().focused();
            const std::string path = focused ? engine::objectPath(focused->gameObject()) : "";
            EXPECT_NE(path.find(std::string(c.dialogue) + "/"), std::string::npos) << "Tab focused " << path;
        }
        EXPECT_EQ(keys::TotalCoins.get(), c.coins);
        click(c.coins == 0 ? "LackCoinsOk" : "PurchaseNo");
        EXPECT_TRUE(isShown("Properties1/Price")) << "the car's panel came not back after " << c.dialogue;
        if (c.coins > 0) { // bought: the panel, still open, says so
            click("BuyCarButton");
            click("PurchaseYes");
            EXPECT_EQ(m_ui->automation().textOf("Properties1/Price").value_or(""), "OWNED");
        }
        restart();
        startGame();
    }
}

// SELECT pressed again while the shutter opens takes the car once, and the level's countdown
// stands under the briefing as after a single press.
TEST_F(GaragePlayerTest, SelectPressedTwiceTakesTheCarOnce) {
    game::GarageVisit::request();
    engine().scenes().loadScene("GamePlay");
    frames(2);
    dismissHelpIfShown();
    ASSERT_TRUE(walkIntoBay("Bay0"));
    click("SelectCarButton");
    frames(12);
    ASSERT_TRUE(isShown("SelectCarButton"));
    click("SelectCarButton");
    ASSERT_TRUE(runUntil([&] { return carInPlay() != nullptr && !isShown("GarageBlackOut"); }, 4.0));
    EXPECT_EQ(log().count("Player car changed to"), 1);
    ASSERT_TRUE(isShown("ObjectiveScreen"));
    const std::string clock = m_ui->automation().textOf("TimerText").value_or("");
    frames(120);
    EXPECT_EQ(m_ui->automation().textOf("TimerText").value_or(""), clock) << "the clock ran behind the briefing";
}

// In the garage the level's countdown is wired but waits while the player walks; driving a car out
// starts it (at the level's time; the briefing over it then holds it).
TEST_F(GaragePlayerTest, TheCountdownWaitsWhileThePlayerWalksAndStartsWithTheCar) {
    game::GarageVisit::request();
    engine().scenes().loadScene("GamePlay");
    frames(2);
    dismissHelpIfShown();
    game::GameController* controller = game::GameController::Instance.get().get();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->timerManager) << "the countdown is wired in the garage too";
    frames(120);
    const game::Timer& clock = *controller->timerManager;
    EXPECT_FALSE(clock.isRunning) << "the clock runs while the player walks";
    EXPECT_EQ(clock.CurrentTime, 0.0f) << "the clock was started while the player walks";
    ASSERT_TRUE(walkIntoBay("Bay0"));
    click("SelectCarButton");
    ASSERT_TRUE(runUntil([&] { return carInPlay() != nullptr && !isShown("GarageBlackOut"); }, 4.0));
    const auto level = static_cast<std::size_t>(keys::SelectedLevel.get());
    EXPECT_EQ(clock.CurrentTime, game::scenes::levelDesigns()[level].levelTime)
        << "the car is out and the clock did not start";
}

// The walker's body walks with it: its feet swing past each other along the way it faces, more
// often and wider when it runs, each arm against its leg; when it stops it stands straight again.
// Its capsule stays all the garage feels of it.
TEST_F(GaragePlayerTest, TheWalkersLimbsSwingWithItsPaceAndSettleWhenItStops) {
    engine().addModule<testing_support::EveryFrameDrawn>();
    engine::GameObject* walker = visitTheGarage();
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->getComponentsInChildren<engine::Collider>().size(), 1u) << "only the capsule";
    auto part = [&](const std::string& path) { return engine::GameObject::find("Player/Figure/" + path); };
    engine::GameObject* feet[] = {part("LeftHip/LeftKnee/Shoe"), part("RightHip/RightKnee/Shoe")};
    engine::GameObject* hands[] = {part("LeftShoulder/LeftElbow/Hand"), part("RightShoulder/RightElbow/Hand")};
    for (auto* p : {feet[0], feet[1], hands[0], hands[1]}) ASSERT_NE(p, nullptr);
    // How far the left one is ahead of the right one, along the way the walker faces.
    auto lead = [&](engine::GameObject* const (&pair)[2]) {
        return glm::dot(pair[0]->transform().position() - pair[1]->transform().position(), walker->transform().forward());
    };
    struct Gait {
        float widest = 0.0f;   ///< the feet's largest lead, m
        int crossings = 0;     ///< the feet passing each other
        float armsAgainstLegs = 0.0f;
    };
    auto watch = [&](int count) {
        Gait g;
        float last = lead(feet);
        for (int i = 0; i < count; ++i) {
            frame();
            const float now = lead(feet);
            g.widest = std::max(g.widest, std::abs(now));
            if ((now > 0.0f) != (last > 0.0f)) ++g.crossings;
            g.armsAgainstLegs -= now * lead(hands);
            last = now;
        }
        return g;
    };
    frames(30);
    EXPECT_LT(watch(30).widest, 0.02f) << "standing, the feet stand side by side";

    // A quarter turn first, to walk along the bays with the length of the hall ahead.
    auto& input = engine().input();
    input.pressKey(KeyCode::D);
    frames(36);
    input.releaseKey(KeyCode::D);
    input.pressKey(KeyCode::W);
    frames(20);
    const Gait walking = watch(90);
    input.pressKey(KeyCode::LeftShift);
    frames(20);
    const Gait running = watch(90);
    input.releaseKey(KeyCode::LeftShift);
    input.releaseKey(KeyCode::W);
    EXPECT_GE(walking.crossings, 4) << "a walk of 1.5 s is several steps";
    EXPECT_GT(walking.widest, 0.25f);
    EXPECT_GT(walking.armsAgainstLegs, 0.0f) << "each arm swings forward with the other leg";
    EXPECT_GT(running.crossings, walking.crossings * 13 / 10) << "running steps come quicker";
    EXPECT_GT(running.widest, walking.widest * 1.2f) << "and longer";
    frames(40);
    EXPECT_LT(watch(10).widest, 0.03f) << "stopped, it stands straight again";
}

// Photo mode in the garage flies the camera, and the walking character stays where it stands.
TEST_F(GaragePlayerTest, PhotoModeInTheGarageLeavesTheCharacterStanding) {
    engine::GameObject* walker = visitTheGarage();
    ASSERT_NE(walker, nullptr);
    auto holdW = [&] {
        engine().input().pressKey(KeyCode::W);
        frames(60);
        engine().input().releaseKey(KeyCode::W);
        frames(2);
    };
    auto pressC = [&] {
        engine().input().pressKey(KeyCode::C);
        frame();
        engine().input().releaseKey(KeyCode::C);
        frame();
    };
    pressC();
    const glm::vec3 standing = walker->transform().position();
    holdW();
    EXPECT_LT(glm::length(walker->transform().position() - standing), 0.3f) << "W walked the character too";
    pressC();
    holdW();
    EXPECT_GT(glm::length(walker->transform().position() - standing), 1.0f) << "the character takes the keys again";
}

} // namespace
