#include "GameplayScene.h"

// Sections, one function each, in build order: [track and levels] [cars] [HUD and screens]
// [the level's behaviours] [controller wiring] [zones and props] [distance and dents] [buttons]
// [back key] [track world] [choice screens and the garage] [the countdown] [gifts and the tutorial] [photo mode] [instant replay]

#include "gameplay/CardGiftScreen.h"
#include "gameplay/Commentary.h"
#include "gameplay/DrivingTutorial.h"
#include "gameplay/Garage.h"
#include "gameplay/GameplaySceneParts.h"
#include "gameplay/ReplayRig.h"
#include "gameplay/GameplayHud.h"
#include "gameplay/GameplayScreens.h"
#include "gameplay/LeaveLevel.h"
#include "gameplay/LevelGeometry.h"
#include "gameplay/SelectionScreens.h"
#include "gameplay/SharedTrack.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/TrackWorld.h"
#include "gameplay/Vehicles.h"
#include "menu/MenuKit.h"

#include "game/garage/ChaseCamera.h"
#include "game/state/GameMixer.h"
#include "game/garage/DriveButton.h"
#include "game/garage/Skybox_RampChanger.h"
#include "game/garage/WorldLighting.h"
#include "game/garage/GarageVisit.h"
#include "game/garage/MovementHandler.h"
#include "game/garage/PhotoModeSwitch.h"
#include "game/shell/GamePlaySceneBackHandler.h"
#include "game/gameplay/BarrierColDetections.h"
#include "game/gameplay/BoxColDetections.h"
#include "game/gameplay/CoinsCollect.h"
#include "game/gameplay/CollisionAndTriggerHandler.h"
#include "game/gameplay/ConesColDetections.h"
#include "game/gameplay/CountdownWatch.h"
#include "game/gameplay/DamageManager.h"
#include "game/gameplay/DestinationPoint.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/ObjectiveWatch.h"
#include "game/gameplay/GameFail.h"
#include "game/gameplay/GameplayScreensHandler.h"
#include "game/gameplay/HelpManager.h"
#include "game/gameplay/LandingVerdict.h"
#include "game/gameplay/LevelCompleteOnTrack.h"
#include "game/gameplay/NitroButton.h"
#include "game/gameplay/NitroManager.h"
#include "game/gameplay/ScoreCounterTwo.h"
#include "game/gameplay/SliderMovement.h"
#include "game/gameplay/PropSounds.h"
#include "game/gameplay/SplashOn.h"
#include "game/gameplay/TargetCols.h"
#include "game/gameplay/Timer.h"
#include "game/shell/ORVAApplication.h"
#include "game/state/PlayerCar.h"
#include "game/state/PrefKeys.h"
#include "game/state/TimeHolds.h"
#include "game/state/VehicleOwnership.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/VehicleController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"

namespace game {

namespace {

using namespace game::scenes;
using track::kRoadWidth;

// Coin awards for landing and rolling on: under 130 m, up to 250 m, beyond 250 m.
constexpr int kCoinsShort = 100;
constexpr int kCoinsMiddle = 250;
constexpr int kCoinsFar = 500;

// `line` is a pointer to a member function, so one helper serves any remark: the zone is tied to
// its remark here, and the manager picks the words later.
void addCommentaryZone(engine::GameObject& zone, HelpManager& help, void (HelpManager::*line)()) {
    auto& handler = zone.addComponent<CollisionAndTriggerHandler>();
    handler.isTriggerToBeCalled = true;
    handler.triggerCallBack.connect(help, line);
}

/// A landing gets one verdict: the first landing zone the car touches switches the others off
/// (a car that lands short and rolls on into the target is still a short landing), and the
/// verdict is spoken once the landing holds.
void addLandingZones(const LevelObjects& level, LandingVerdict& judge) {
    struct Verdict {
        engine::GameObject* zone;
        void (LandingVerdict::*earned)();
    };
    const Verdict verdicts[] = {{level.veryShortLanding, &LandingVerdict::VeryShortLanding},
                                {level.shortLanding, &LandingVerdict::ShortLanding},
                                {level.perfectLanding, &LandingVerdict::PerfectLanding}};
    for (const Verdict& verdict : verdicts) {
        auto& handler = verdict.zone->addComponent<CollisionAndTriggerHandler>();
        handler.isTriggerToBeCalled = true;
        handler.triggerCallBack.connect(judge, verdict.earned);
        for (const Verdict& other : verdicts) {
            if (other.zone == verdict.zone) continue;
            handler.triggerCallBack.addListener([zone = engine::Ref<engine::GameObject>(other.zone)] {
                if (zone) zone->setActive(false);
            });
        }
    }
}

std::string levelTitle(int levelNo) {
    // The range check also guards the index below. Levels count from 0 in the code and from 1 on
    // screen, so level 0 reads "Level 1: " and its title.
    if (levelNo < 0 || levelNo >= kLevelCount) return "Free Ride";
    return "Level " + std::to_string(levelNo + 1) + ": " + levelDesigns()[static_cast<std::size_t>(levelNo)].title;
}

std::string objectiveText(int levelNo) {
    if (levelNo < 0 || levelNo >= kLevelCount) return "Drive!";
    const auto& d = levelDesigns()[static_cast<std::size_t>(levelNo)];
    // Both numbers lose their fraction in the cast. Level times count 60 to the second, so a
    // levelTime of 1800 reads as 30 seconds.
    return "Fly off the ramp and land in the green target " + std::to_string(static_cast<int>(d.targetStart)) +
           " m out.\nThen roll on: the further you get, the bigger the award.\nYou have " +
           std::to_string(static_cast<int>(d.levelTime / 60.0f)) + " seconds.";
}

/// Writes a choice and plays the level again with it.
void chooseAndReplay(const state::IntKey& key, int value) {
    // Saved before the load, because buildGameplayScene reads the key while it builds; the other
    // way round, the new scene could still see the old choice.
    key.set(value);
    ORVAApplication::LoadLevel("GamePlay");
}

// [track and levels] ---------------------------------------------------------------------------

void buildTrackAndLevels(engine::Scene& scene, GameplaySceneParts& parts) {
    parts.track = buildSharedTrack(scene);
    // The geometry of each level is built, not just that of the played one, and is pushed in level
    // order, so an index into parts.levels is a level number.
    for (int i = 0; i < kLevelCount; ++i)
        parts.levels.push_back(buildLevelGeometry(scene, i, levelDesigns()[static_cast<std::size_t>(i)]));
    // False for -1 as well as for kLevelCount. The wiring asks this flag before it calls
    // parts.level().
    parts.hasLevel = parts.levelNo >= 0 && parts.levelNo < kLevelCount;
}

// [cars] ---------------------------------------------------------------------------------------

void buildCars(engine::Scene& scene, GameplaySceneParts& parts) {
    // A level plays the chosen car; a visit to the garage may take any of them. A change of car
    // anywhere else plays the level again, which builds the new one.
    const bool isGarageVisit = GarageVisit::isRequested.get();
    parts.cars = buildVehicles(scene, [&](int vehicleNo) { return isGarageVisit || vehicleNo == parts.vehicleNo; });
    parts.hasVehicle = parts.vehicleNo >= 0 && parts.vehicleNo < static_cast<int>(parts.cars.size());
}

// [HUD and screens] ----------------------------------------------------------------------------

void buildHudAndScreens(engine::Scene& scene, GameplaySceneParts& parts) {
    parts.hud = buildHud(scene, levelTitle(parts.levelNo));
    parts.screens = buildScreens(scene, levelTitle(parts.levelNo), objectiveText(parts.levelNo));

    // The wide view of the result screen.
    auto& resultCamera = scene.createObject("GC_Cam");
    resultCamera.addComponent<engine::Camera>().depth = 1.0f;
    auto& resultView = resultCamera.addComponent<ChaseCamera>();
    resultView.distance = 16.0f;
    resultView.height = 7.0f;
    resultView.lookAhead = 0.0f;
    if (parts.hasVehicle) resultView.target = parts.car().root;
    state::PlayerCar::onChanged(resultView, [&resultView](engine::GameObject& car) { resultView.target = &car; });
    parts.resultCamera = &resultCamera;
}

// [the level's behaviours] ---------------------------------------------------------------------

void addLevelBehaviours(engine::Scene& scene, GameplaySceneParts& parts) {
    HudObjects& hud = parts.hud;
    ScreenObjects& screens = parts.screens;

    auto& controllerObject = scene.createObject("GameController");
    controllerObject.setTag("GameController");
    parts.controllerObject = &controllerObject;
    parts.controller = &controllerObject.addComponent<GameController>();
    auto& damage = controllerObject.addComponent<DamageManager>();
    damage.innerHealthImage = hud.damageFill;
    damage.healthPercentage = hud.damagePercent;
    parts.damage = &damage;

    auto& timer = hud.drivingPanel->addComponent<Timer>();
    timer.TimerText = hud.timerText;
    timer.HurryText = hud.hurry;
    timer.gController = screens.timeUp;
    parts.timer = &timer;

    auto& help = hud.commentaryCanvas->addComponent<HelpManager>();
    help.AirControlsHelpImage = hud.airHelp;
    help.GameStartSound = hud.helpSound;
    help.liveCommentaryText = hud.commentary;
    help.goodGoingStringArrays = commentary::goodGoing();
    help.tryToImproveStringArrays = commentary::tryToImprove();
    help.badGoingStringArrays = commentary::badGoing();
    help.perfectLandingStringArrays = commentary::perfectLanding();
    help.worstLandingStringArrays = commentary::worstLanding();
    parts.help = &help;

    auto& counters = screens.result->addComponent<ScoreCounterTwo>();
    counters.scoreUIDistance = screens.resultDistance;
    counters.scoreUIDamage = screens.resultDamage;
    counters.scoreUICoins = screens.resultCoinCount;
    parts.counters = &counters;
    auto& sliderMove = screens.distanceSlider->gameObject().addComponent<SliderMovement>();
    sliderMove.slider = screens.distanceSlider;
    parts.slider = &sliderMove;

    auto& screensHandler = screens.canvas->addComponent<GameplayScreensHandler>();
    screensHandler.PauseScreen = screens.pause;
    screensHandler.GCScreen = screens.result;
    screensHandler.GFScreen = screens.failed;
    parts.screensHandler = &screensHandler;

    auto& nitro = controllerObject.addComponent<NitroManager>();
    if (parts.hasVehicle) nitro.setCurrentCar(*parts.car().root);
    parts.nitro = &nitro;

    // The followers of the player's car that this section made follow whichever car it becomes.
    state::PlayerCar::onChanged(nitro, [&nitro](engine::GameObject& car) { nitro.setCurrentCar(car); });
    state::PlayerCar::onChanged(damage, [](engine::GameObject& car) {
        if (auto* vehicle = car.getComponentInChildren<engine::VehicleController>(true))
            DamageManager::reportCrashesOf(*vehicle);
    });
    state::PlayerCar::onChanged(help, [&help](engine::GameObject& car) {
        help.playerCar = &car;
        help.playerCarController = car.getComponentInChildren<engine::VehicleController>(true);
    });
}

// [controller wiring] --------------------------------------------------------------------------

void wireController(GameplaySceneParts& parts) {
    const HudObjects& hud = parts.hud;
    const ScreenObjects& screens = parts.screens;
    GameController& controller = *parts.controller;

    controller.timerManager = parts.timer;
    controller.Score = parts.counters;
    controller.LiveCommentaryHelp = hud.commentaryCanvas;
    controller.GC_Slider = screens.distanceSlider;
    controller.SM = parts.slider;
    controller.Splashes = hud.speedLines;
    controller.CoinSoundClip = screens.coinCountSound;
    controller.coins1 = kCoinsShort;
    controller.coins2 = kCoinsMiddle;
    controller.coins3 = kCoinsFar;
    controller.objectiveScreen = screens.objective;
    controller.gameFailedScreen = screens.failed;
    controller.gamePauseScreen = screens.pause;
    controller.gameSettingScreen = screens.settingsScreen;
    controller.tryAgainScreen = screens.tryAgain;
    controller.rampSelectionScreen = screens.rampScreen;
    controller.vehicleSelectionScreen = screens.vehicleScreen;
    controller.MainCanvas = hud.mainCanvas;
    controller.DrivingCanvas = hud.drivingCanvas;
    controller.GC_Canvas = screens.result;
    controller.GC_Coins = screens.resultCoins;
    controller.GC_Cam = parts.resultCamera;
    controller.coinsText = hud.coinsText;
    controller.coinsTextOnLevelComplete = screens.resultAward;
    controller.coinsTextOnTryAgain = screens.tryAgainAward;
    for (auto* ramp : parts.track.ramps) controller.Ramps.push_back(ramp);
    for (const auto& car : parts.cars) controller.Vehicles.push_back(car.root);
    state::PlayerCar::onChanged(controller, [&controller](engine::GameObject& car) { controller.currentVehicleObj = &car; });
    controller.EnableAfterGameComplete = {screens.result, screens.resultCoins, parts.resultCamera};
    controller.DisableAfterGameComplete = {hud.drivingPanel, hud.drivingCanvas, hud.commentaryCanvas, screens.objective};
    for (const auto& button : hud.drivingButtons) controller.Controls_Btns.push_back(button.object);
    if (hud.nitroButton) controller.Controls_Btns.push_back(&hud.nitroButton->gameObject());
    for (int i = 0; i < kLevelCount; ++i) {
        const LevelObjects& level = parts.levels[static_cast<std::size_t>(i)];
        controller.levelInfo.push_back(
            {level.startPoint, levelDesigns()[static_cast<std::size_t>(i)].levelTime, level.detail});
    }
}

// [zones and props] ----------------------------------------------------------------------------

/// Zones, props and coins of every level (only the played level's are active).
void addZonesAndProps(GameplaySceneParts& parts) {
    const HudObjects& hud = parts.hud;
    HelpManager& help = *parts.help;
    auto& judge = parts.help->gameObject().addComponent<LandingVerdict>();
    judge.Help = &help;
    for (const LevelObjects& level : parts.levels) {
        level.lake->addComponent<GameFail>();
        level.lake->addComponent<SplashOn>().WaterSplash = level.splash;
        // Heard as the splash shows (SplashOn plays it), never as the level is built.
        auto& splashSound = level.splash->addComponent<engine::AudioSource>();
        splashSound.playOnAwake = false;
        splashSound.clip = engine::sounds::splash();
        splashSound.outputAudioMixerGroup = GameMixer::effects();
        for (auto* side : level.offTrack) side->addComponent<GameFail>();
        level.finish->addComponent<DestinationPoint>();
        level.shortLanding->addComponent<LevelCompleteOnTrack>();
        addLandingZones(level, judge);
        for (auto* zone : level.goodGoing) addCommentaryZone(*zone, help, &HelpManager::showGoodGoingString);
        for (auto* coin : level.coins) {
            auto& pickup = coin->addComponent<CoinsCollect>();
            pickup.coinsText = hud.coinsText;
            pickup.coinSound = hud.coinSound;
            pickup.flight = hud.coinFlight;
        }
        for (auto* box : level.boxes) box->addComponent<BoxColDetections>().BoxScoreText = hud.boxPopup;
        for (auto* cone : level.cones) cone->addComponent<ConesColDetections>().ConeScoreText = hud.conePopup;
        for (auto* barrier : level.barriers)
            barrier->addComponent<BarrierColDetections>().BarrierScoreText = hud.barrierPopup;
        // Heard on every hit, whether it scores or not: a light cone high, a heavy barrier low.
        for (const auto& [props, pitch] : {std::pair{&level.cones, 1.6f}, std::pair{&level.boxes, 1.0f},
                                           std::pair{&level.barriers, 0.7f}})
            for (auto* prop : *props) prop->addComponent<PropSounds>().pitch = pitch;
        for (auto* slider : level.slidingBarriers) {
            auto& move = slider->addComponent<MovementHandler>();
            move.x = 1.0f;
            move.y = 0.0f;
            // Across the left half only: a driver who keeps right gets by.
            move.upperLimit = kRoadWidth * 0.5f - 3.0f;
            move.speed = 0.3f; // a leg of 200 frames, about three seconds
        }
    }
}

// [distance and dents] -------------------------------------------------------------------------

/// Each car measures from the played level's target (the controller routes its dents to the
/// damage manager).
void wireCars(GameplaySceneParts& parts) {
    for (const auto& car : parts.cars) {
        if (!car.root) continue;
        auto& tracker = car.root->addComponent<TargetCols>();
        if (parts.hasLevel) {
            tracker.FirstPoint = parts.level().firstPoint;
            tracker.LastPoint = parts.level().lastPoint;
        }
        tracker.distanceTravelledText = parts.hud.distanceText;
        car.controller->drivingControls = parts.hud.drivingCanvas;
    }
}

// [buttons] ------------------------------------------------------------------------------------

void connectDrivingButtons(GameplaySceneParts& parts) {
    if (!parts.hasVehicle) return;
    const HudObjects& hud = parts.hud;
    for (const auto& button : hud.drivingButtons) {
        auto& drive = button.object->addComponent<DriveButton>();
        drive.control = button.control;
        drive.vehicle = parts.car().controller;
        state::PlayerCar::onChanged(drive, [&drive](engine::GameObject& car) {
            drive.vehicle = car.getComponentInChildren<engine::VehicleController>(true);
        });
    }
    if (hud.nitroButton) hud.nitroButton->gameObject().addComponent<NitroButton>();
}

void connectScreenButtons(GameplaySceneParts& parts) {
    const HudObjects& hud = parts.hud;
    const ScreenObjects& screens = parts.screens;
    GameController& controller = *parts.controller;
    GameplayScreensHandler& screensHandler = *parts.screensHandler;

    hud.pauseButton->onClick.connect(screensHandler, &GameplayScreensHandler::PauseButtonPressed);
    hud.airHelpOk->onClick.connect(*parts.help, &HelpManager::hideAirHelpImage);
    screens.objectiveOk->onClick.connect(controller, &GameController::objectiveOkButton);
    if (parts.hasVehicle && screens.objective && screens.canvas) {
        // Driving off is as good as LET'S GO: the panel closes and whatever waits for it starts.
        auto& watch = screens.canvas->addComponent<ObjectiveWatch>();
        watch.Vehicle = parts.car().controller;
        state::PlayerCar::onChanged(watch, [&watch](engine::GameObject& car) {
            watch.Vehicle = car.getComponentInChildren<engine::VehicleController>(true);
        });
        watch.Objective = screens.objective;
        watch.onDriveOff.addListener([ok = engine::Ref<engine::Button>(screens.objectiveOk)] {
            if (ok) ok->onClick.invoke();
        });
    }
    screens.resume->onClick.connect(screensHandler, &GameplayScreensHandler::ResumeButtonPressed);
    screens.pauseRestart->onClick.connect(screensHandler, &GameplayScreensHandler::RestartButtonPressed);
    screens.pauseHome->onClick.connect(screensHandler, &GameplayScreensHandler::HomeButtonPressed);
    screens.settings->onClick.connect(controller, &GameController::SettingButtonPressed);
    screens.rampChoice->onClick.connect(controller, &GameController::RampSelectionPressed);
    screens.vehicleChoice->onClick.connect(controller, &GameController::VehicleSelectionPressed);
    screens.vehicleBack->onClick.connect(controller, &GameController::BackFromVehicleSelection);
    screens.settingsClose->onClick.addListener([screen = engine::Ref<engine::GameObject>(screens.settingsScreen)] {
        if (screen) screen->setActive(false);
        engine::time().releaseTimeScale(state::timeholds::kPauseScreen);
    });
    for (std::size_t i = 0; i < screens.rampButtons.size(); ++i)
        screens.rampButtons[i]->onClick.addListener([i] { chooseAndReplay(state::keys::SelectedRamp, static_cast<int>(i)); });
    for (std::size_t i = 0; i < screens.vehicleButtons.size(); ++i)
        screens.vehicleButtons[i]->onClick.addListener(
            [i] { chooseAndReplay(state::keys::SelectedVehicle, static_cast<int>(i)); });
    for (const EndButtons* end : {&screens.resultButtons, &screens.tryAgainButtons, &screens.failedButtons, &screens.timeUpButtons}) {
        end->restart->onClick.connect(screensHandler, &GameplayScreensHandler::RestartButtonPressed);
        end->home->onClick.connect(screensHandler, &GameplayScreensHandler::HomeButtonPressed);
        if (end->next) end->next->onClick.connect(screensHandler, &GameplayScreensHandler::NextLevelButtonPressed);
    }
}

// [the countdown] ------------------------------------------------------------------------------

/// The countdown starts with the level and stands while the briefing, the pause screen or a
/// screen opened in its place (the car, ramp and world choices, the settings) is up, and while
/// the garage's black-out hides the track after a car is taken.
void addCountdownWatch(GameplaySceneParts& parts) {
    auto& watch = parts.controllerObject->addComponent<CountdownWatch>();
    watch.Countdown = parts.timer;
    const ScreenObjects& screens = parts.screens;
    for (engine::GameObject* screen : {screens.objective, screens.pause, screens.vehicleScreen, screens.rampScreen,
                                       screens.settingsScreen, parts.world.environmentScreen, parts.garageCover})
        if (screen) watch.HoldingScreens.emplace_back(screen);
}

// [gifts and the tutorial] ---------------------------------------------------------------------
void addGiftsAndTutorial(engine::Scene& scene, GameplaySceneParts& parts) {
    // Takes the screens handler and the controller by reference, so it has to follow
    // addLevelBehaviours.
    addCardGiftScreen(scene, *parts.screensHandler, *parts.controller);
    // The first level teaches the driving controls.
    if (parts.levelNo == 0 && parts.hasVehicle)
        addDrivingTutorial(scene, parts.hud, parts.car().controller, *parts.screens.objectiveOk);
}

// [photo mode] ---------------------------------------------------------------------------------

/// While the photo camera flies, its screen and pictures show the world: the HUD (and the
/// tutorial's cards) are hidden, and the car takes no keys, which fly the camera. Leaving puts
/// them back; a car the run's outcome holds stays held.
void wirePhotoMode(engine::Scene& scene, GameplaySceneParts& parts) {
    std::vector<engine::Ref<engine::Canvas>> hud;
    for (engine::GameObject* canvas : {parts.hud.mainCanvas, parts.hud.drivingCanvas, parts.hud.commentaryCanvas})
        if (auto* c = canvas ? canvas->getComponent<engine::Canvas>() : nullptr) hud.emplace_back(c);
    for (engine::GameObject* root : scene.rootObjects())
        if (root->name() == "TutorialCanvas")
            if (auto* c = root->getComponent<engine::Canvas>()) hud.emplace_back(c);
    parts.world.photoMode->onPhotoMode.addListener(
        [hud, nitro = engine::Ref<NitroManager>(parts.nitro)](bool isFlying) {
            for (const auto& canvas : hud)
                if (canvas) canvas->setEnabled(!isFlying);
            if (nitro) nitro->setEnabled(!isFlying);
            // In the garage, the walking character takes the keys instead of the car.
            for (engine::GameObject* walker : engine::GameObject::findGameObjectsWithTag("Player"))
                if (auto* walk = walker->getComponent<engine::CharacterController>()) walk->readsInput = !isFlying;
            engine::GameObject* car = state::PlayerCar::current();
            auto* vehicle = car ? car->getComponentInChildren<engine::VehicleController>(true) : nullptr;
            if (!vehicle) return;
            const GameController* controller = GameController::Instance.get().get();
            const bool isRunOn = !controller || controller->runOutcome() == RunOutcome::None;
            vehicle->readsKeyboard = !isFlying && isRunOn;
            if (isFlying) vehicle->setDriverInput({});
        });
}

} // namespace

void buildGameplayScene(engine::Scene& scene) {
    GameplaySceneParts parts;
    parts.levelNo = state::keys::SelectedLevel.get();
    parts.vehicleNo = state::playableVehicle(state::keys::SelectedVehicle.get());

    // A level started directly (not through the main menu) still plays at the saved volumes.
    menu::addSavedVolumes(scene);
    buildTrackAndLevels(scene, parts);
    buildCars(scene, parts);
    buildHudAndScreens(scene, parts);
    addLevelBehaviours(scene, parts);
    wireController(parts);
    addZonesAndProps(parts);
    wireCars(parts);
    connectDrivingButtons(parts);
    connectScreenButtons(parts);
    parts.backKey = &addGameplayBackKey(scene);
    parts.world = buildTrackWorld(scene, {parts.levelNo, &parts.levels, &parts.hud, &parts.screens});
    if (auto* back = parts.backKey->getComponent<GamePlaySceneBackHandler>()) back->backWhileShown = parts.world.photoBack;
    if (parts.hasVehicle) followVehicle(parts.world, parts.car());
    auto& lighting = parts.world.environment->gameObject().addComponent<WorldLighting>();
    lighting.changer = parts.world.environment;
    lighting.sun = parts.track.sun;
    lighting.look = parts.track.look;
    state::PlayerCar::onChanged(*parts.world.photoMode, [world = parts.world, cars = parts.cars](engine::GameObject& car) mutable {
        for (const VehicleObjects& c : cars)
            if (c.root == &car) followVehicle(world, c);
    });
    buildSelectionScreens(parts);
    const bool isGarageVisit = GarageVisit::take();
    // On a visit the player's car is the one taken in the garage, later.
    if (!isGarageVisit) state::noteDrivenVehicle(parts.vehicleNo);
    buildGarage(scene, parts, isGarageVisit);
    addGarageButtons(parts);
    addCountdownWatch(parts);
    addGiftsAndTutorial(scene, parts);
    wirePhotoMode(scene, parts);
    // Last: the replay records whatever the sections above made that may move.
    addInstantReplay(scene, parts);
}

} // namespace game
