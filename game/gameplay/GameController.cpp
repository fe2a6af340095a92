#include "GameController.h"

#include "DamageManager.h"
#include "ScoreCounterTwo.h"
#include "SliderMovement.h"
#include "TargetCols.h"
#include "Timer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdInitializer.h"
#include "game/state/PlayerCar.h"
#include "game/state/LevelProgress.h"
#include "game/state/PrefKeys.h"
#include "game/state/VehicleOwnership.h"
#include "game/state/TimeHolds.h"

#include <string>
#include "game/state/Wallet.h"

namespace game {

namespace keys = state::keys;

namespace {
void showNumber(const engine::Ref<engine::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}
} // namespace

// invoke() and cancelInvoke() below use "GameComplete", "ShowCounters" and "ShowSlider", which
// must stay in step with this table.
void GameController::bindMethods(engine::MethodTable& t) {
    t.bind("GameComplete", &GameController::GameComplete);
    t.bind("GameCompleteAfterInvoke", &GameController::GameCompleteAfterInvoke);
    t.bind("TryAgain", &GameController::TryAgain);
    t.bind("GameFailed", &GameController::GameFailed);
    t.bind("IncreamentScore", &GameController::IncreamentScore);
    t.bind("CoinsCollection", &GameController::CoinsCollection);
    t.bind("ShowCounters", &GameController::ShowCounters);
    t.bind("ShowSlider", &GameController::ShowSlider);
    t.bind("objectiveOkButton", &GameController::objectiveOkButton);
    t.bind("SettingButtonPressed", &GameController::SettingButtonPressed);
    t.bind("RampSelectionPressed", &GameController::RampSelectionPressed);
    t.bind("VehicleSelectionPressed", &GameController::VehicleSelectionPressed);
    t.bind("BackFromVehicleSelection", &GameController::BackFromVehicleSelection);
}

std::string propertyText(const std::vector<LevelInfo>& levels) {
    std::string out = "[";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelInfo& l = levels[i];
        out += (i ? ", (" : "(") + engine::propertyObjectText(l.vehiclePosition.get()) + ", " +
               engine::propertyNumberText(l.levelTime) + ", " + engine::propertyObjectText(l.levelDetail.get()) + ")";
    }
    return out + "]";
}

SD_PROPERTY_TABLE(GameController)

void GameController::awake() {
    Instance = engine::Ref<GameController>(this);
    state::runOutcomeSource = [] {
        const GameController* controller = Instance.get().get();
        return controller ? controller->runOutcome() : RunOutcome::None;
    };
}

void GameController::start() {
    DamageManager::damageScore = 0.0f;

    setActiveIfSet(MainCanvas, true);
    setActiveIfSet(DrivingCanvas, true);
    setActiveIfSet(GC_Canvas, false);
    setActiveIfSet(GC_Cam, false);
    setActiveIfSet(GC_Coins, false);

    currentLevelNo = keys::SelectedLevel.get();
    // A saved car that was never bought is not driven: the first free one is.
    currentVehicleNo = state::playableVehicle(keys::SelectedVehicle.get());
    selectedMode = keys::SelectedMode.get();
    selectedRamp = keys::SelectedRamp.get();
    totalCoins = keys::TotalCoins.get();
    showWallet();

    for (std::size_t i = 0; i < Ramps.size(); ++i)
        setActiveIfSet(Ramps[i], static_cast<int>(i) == selectedRamp);

    if (selectedMode != 0) {
        engine::Debug::log("Its a Free Mode");
        isFreeMode = true;
        setActiveIfSet(LiveCommentaryHelp, false);
        setActiveIfSet(objectiveScreen, false);
    } else {
        setActiveIfSet(LiveCommentaryHelp, true);
    }

    for (std::size_t i = 0; i < levelInfo.size(); ++i) {
        if (static_cast<int>(i) == currentLevelNo) {
            if (timerManager && startsCountdown) timerManager->StartTimer(levelInfo[i].levelTime);
            setActiveIfSet(levelInfo[i].levelDetail, true);
        } else {
            setActiveIfSet(levelInfo[i].levelDetail, false);
        }
    }

    // Every car reports its dents to the damage manager, whichever one is picked later.
    for (const auto& vehicle : Vehicles) {
        if (!vehicle) continue;
        if (auto* controller = vehicle->getComponentInChildren<engine::VehicleController>(true))
            DamageManager::reportCrashesOf(*controller);
    }

    if (currentVehicleNo >= 0 && currentVehicleNo < static_cast<int>(Vehicles.size())) {
        currentVehicleObj = Vehicles[static_cast<std::size_t>(currentVehicleNo)];
        // Without a start point for the selected level there is nowhere to put the car: it stays
        // where the scene has it rather than failing the whole start.
        const bool hasStartPoint = currentLevelNo >= 0 &&
                                   currentLevelNo < static_cast<int>(levelInfo.size()) &&
                                   levelInfo[static_cast<std::size_t>(currentLevelNo)].vehiclePosition;
        if (currentVehicleObj) {
            state::PlayerCar::place(*currentVehicleObj);
            currentVehicleObj->setActive(true);
            if (hasStartPoint) {
                auto& start =
                    levelInfo[static_cast<std::size_t>(currentLevelNo)].vehiclePosition->transform();
                currentVehicleObj->transform().setPosition(start.position());
                currentVehicleObj->transform().setRotation(start.rotation());
            }
        }
    }
}

void GameController::update() {
    if (!Splashes || !currentVehicleObj) return;
    engine::VehicleController* controller = currentVehicleController();
    if (!controller) return;
    const bool isFast = controller->currentSpeed() > 70.0f;
    if (Splashes->activeSelf() != isFast) Splashes->setActive(isFast);
}

engine::VehicleController* GameController::currentVehicleController() {
    if (!m_vehicle || m_vehicleFoundIn.get() != currentVehicleObj.get()) {
        m_vehicleFoundIn = currentVehicleObj.get();
        m_vehicle = currentVehicleObj ? currentVehicleObj->getComponentInChildren<engine::VehicleController>(true) : nullptr;
    }
    return m_vehicle.get();
}

// A missing car also gives 0, so callers cannot tell that apart from a tracker that reads 0.
int GameController::currentDistance() const {
    if (!currentVehicleObj) return 0;
    auto* tracker = currentVehicleObj->getComponentInChildren<TargetCols>(true);
    return tracker ? tracker->NewDist : 0;
}

// Changes the field alone. The caller must write totalCoins back, or the next call, which reads
// the store again, drops the coins: with 200 stored and 50 added, the field holds 250 while the
// store still says 200.
void GameController::addToWallet(int coins) {
    totalCoins = keys::TotalCoins.get() + coins;
}

void GameController::showWallet() {
    showNumber(coinsText, totalCoins);
}

void GameController::IncreamentScore(int score) {
    addToWallet(score);
    state::setWallet(keys::TotalCoins, totalCoins, state::walletwriters::kPropHit);
}

void GameController::CoinsCollection() {
    const int d = currentDistance();
    if (d == 0) {
        addToWallet(kCoinsCaseZero);
        // The screen shows what is paid, also when the car ended past the measured target.
        showNumber(coinsTextOnLevelComplete, kCoinsCaseZero);
        engine::Debug::log("Case Zero");
    } else if (d < 130) {
        addToWallet(coins1);
        showNumber(coinsTextOnLevelComplete, coins1);
        CaseOne = true;
    } else if (d > 250) {
        addToWallet(coins3);
        showNumber(coinsTextOnLevelComplete, coins3);
        CaseThree = true;
    } else {
        // 130 itself counts as the second tier: the landing reached the 130 mark.
        addToWallet(coins2);
        showNumber(coinsTextOnLevelComplete, coins2);
        CaseTwo = true;
    }
    state::setWallet(keys::TotalCoins, totalCoins, state::walletwriters::kAward);
    showWallet();
    const int paid = d == 0 ? kCoinsCaseZero : d < 130 ? coins1 : d > 250 ? coins3 : coins2;
    showNumber(coinsTextOnTryAgain, paid);
}

void GameController::unlockNextLevel() {
    // However the level was started, "UnlockedLevelsCount" absent counts as 1.
    const int unlocked = state::unlockedLevelsCount();
    engine::Debug::log("unlocked level ", unlocked, "current level nO ", currentLevelNo);
    if (unlocked != currentLevelNo + 1) return;
    const int total = state::totalLevels();
    engine::Debug::log("total level nO ", total);
    keys::UnlockedLevelsCount.set(unlocked + 1 <= total ? unlocked + 1 : unlocked);
}

bool GameController::claimOutcome(RunOutcome outcome) {
    if (m_runOutcome != RunOutcome::None) {
        engine::Debug::log("run already ended (", runOutcomeName(m_runOutcome), "): ", runOutcomeName(outcome),
                           " ignored");
        return false;
    }
    m_runOutcome = outcome;
    // The countdown ends with the run; time-up stops its own ticks.
    if (timerManager && outcome != RunOutcome::TimeUp) timerManager->StopTimer();
    holdCar();
    cancelInvoke("GameComplete");
    return true;
}

bool GameController::claimRunOutcome(RunOutcome outcome) {
    GameController* controller = Instance.get().get();
    return !controller || controller->claimOutcome(outcome);
}

void GameController::GameComplete() {
    if (!claimOutcome(RunOutcome::Complete)) return;
    CoinsCollection();
    invoke("ShowCounters", 0.1);
    invoke("ShowSlider", 1.5);
    unlockNextLevel();
    for (const auto& object : EnableAfterGameComplete)
        setActiveIfSet(object, true);
    for (const auto& object : DisableAfterGameComplete)
        setActiveIfSet(object, false);
    for (const auto& button : Controls_Btns) {
        if (!button) continue;
        if (auto* image = button->getComponent<engine::Image>()) image->setEnabled(false);
    }
    AdInitializer::ShowGameCompleteScreenAdd();
}

void GameController::GameCompleteAfterInvoke() {
    // The run stays open during the wait, so a failure or time-up within these 2.5 seconds claims
    // the outcome instead.
    invoke("GameComplete", 2.5);
}

void GameController::TryAgain() {
    if (!claimOutcome(RunOutcome::TryAgain)) return;
    engine::time().holdTimeScale(state::timeholds::kResultScreen, 0.01f);
    CoinsCollection();
    unlockNextLevel();
    setActiveIfSet(tryAgainScreen, true);
    AdInitializer::ShowGameCompleteScreenAdd();
}

void GameController::holdCar() {
    // Whatever ended the run, the car is not driven on behind the result screen (a wiped-out one
    // would cross the lakebed out of sight): its controls let go and its brakes hold it.
    if (!currentVehicleObj) return;
    if (auto* car = currentVehicleObj->getComponentInChildren<engine::VehicleController>(true)) {
        car->readsKeyboard = false;
        car->setHeld(true);
    }
}

void GameController::GameFailed() {
    if (!claimOutcome(RunOutcome::Failed)) return;
    DamageManager::damageScore = 0.0f;
    setActiveIfSet(gameFailedScreen, true);
    AdInitializer::ShowGameFaillScreenAdd();
}

void GameController::ShowCounters() {
    if (Score) {
        Score->StartCountingDistance();
        Score->StartCountingDamage();
        Score->StartCountingCoins();
    }
    if (CoinSoundClip) CoinSoundClip->play();
}

void GameController::ShowSlider() {
    if (!SM) return;
    // Read afresh, not kept from CoinsCollection(), so the slider shows the tracker's value at
    // this moment, 1.5 seconds after completion.
    const int d = currentDistance();
    SM->currentValue = static_cast<float>(d);
    SM->SliderValueChanged(static_cast<float>(d));
}

void GameController::initLevel(engine::GameObject* /*vehicle*/) {}

void GameController::objectiveOkButton() {
    setActiveIfSet(objectiveScreen, false);
}

void GameController::SettingButtonPressed() {
    setActiveIfSet(gamePauseScreen, false);
    setActiveIfSet(gameSettingScreen, true);
}

// The ramp and car choices run the world at full speed: opened from the pause screen, they take
// its place, so its hold goes; whatever else holds the game (the air-controls help) stays.
void GameController::RampSelectionPressed() {
    engine::time().releaseTimeScale(state::timeholds::kPauseScreen);
    setActiveIfSet(rampSelectionScreen, true);
    setActiveIfSet(gamePauseScreen, false);
}

void GameController::VehicleSelectionPressed() {
    engine::time().releaseTimeScale(state::timeholds::kPauseScreen);
    setActiveIfSet(vehicleSelectionScreen, true);
}

void GameController::BackFromVehicleSelection() {
    engine::time().releaseTimeScale(state::timeholds::kPauseScreen);
    setActiveIfSet(vehicleSelectionScreen, false);
}

// Gives null when no object has the tag or the tagged one carries no controller. It searches on
// each call and does not consult Instance.
GameController* GameController::findByTag() {
    auto* holder = engine::GameObject::findWithTag("GameController");
    return holder ? holder->getComponent<GameController>() : nullptr;
}

} // namespace game
