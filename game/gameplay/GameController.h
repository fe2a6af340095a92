#pragma once
// The spine of a level: reads the player's choices, builds the level (ramp, scenery, countdown,
// car at its start point), and ends it as complete, try-again or failed. The completion award
// depends on how far the car went after landing in the target.

#include "LevelInfo.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessStatic.h"
#include "game/state/RunOutcome.h"

#include <cstdint>
#include <vector>

namespace engine {
class AudioSource;
class Slider;
class Text;
} // namespace engine

namespace engine {
class VehicleController;
} // namespace engine

namespace game {

class Timer;
class ScoreCounterTwo;
class SliderMovement;

class GameController : public engine::Behaviour {
    SD_COMPONENT(GameController, engine::Behaviour)

public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    inline static engine::ProcessStatic<engine::Ref<GameController>> Instance;

    SD_PROPERTY(bool, isFreeMode) = false;
    SD_PROPERTY(bool, isCollidedOnTrack) = false;
    SD_PROPERTY(ObjectRef, currentVehicleObj);
    SD_PROPERTY(engine::Ref<Timer>, timerManager, required);
    /// Off for a visit to the garage: the countdown waits until the player drives a car out.
    SD_PROPERTY(bool, startsCountdown) = true;
    SD_PROPERTY(engine::Ref<ScoreCounterTwo>, Score);
    SD_PROPERTY(ObjectRef, LiveCommentaryHelp);
    SD_PROPERTY(engine::Ref<engine::Slider>, GC_Slider);
    SD_PROPERTY(engine::Ref<SliderMovement>, SM);
    SD_PROPERTY(ObjectRef, Splashes);
    SD_PROPERTY(engine::Ref<engine::AudioSource>, CoinSoundClip);
    SD_PROPERTY(bool, CaseOne) = false;
    SD_PROPERTY(bool, CaseTwo) = false;
    SD_PROPERTY(bool, CaseThree) = false;
    SD_PROPERTY(std::int32_t, currentLevelNo) = 0;
    SD_PROPERTY(std::int32_t, currentVehicleNo) = 0;
    SD_PROPERTY(std::int32_t, selectedMode) = 0;
    SD_PROPERTY(std::int32_t, selectedRamp) = 0;
    SD_PROPERTY(std::int32_t, totalCoins) = 0;
    SD_PROPERTY(std::vector<LevelInfo>, levelInfo);
    SD_PROPERTY(std::vector<ObjectRef>, Vehicles);
    SD_PROPERTY(std::vector<ObjectRef>, Ramps);
    SD_PROPERTY(std::vector<ObjectRef>, starsArray);
    SD_PROPERTY(std::vector<ObjectRef>, DisableAfterGameComplete);
    SD_PROPERTY(std::vector<ObjectRef>, EnableAfterGameComplete);
    SD_PROPERTY(std::vector<ObjectRef>, Controls_Btns);
    SD_PROPERTY(std::int32_t, coinsOnLevelComplete) = 0;
    SD_PROPERTY(std::int32_t, coins1) = 0;
    SD_PROPERTY(std::int32_t, coins2) = 0;
    SD_PROPERTY(std::int32_t, coins3) = 0;
    SD_PROPERTY(ObjectRef, objectiveScreen);
    SD_PROPERTY(ObjectRef, gameFailedScreen);
    SD_PROPERTY(ObjectRef, gamePauseScreen);
    SD_PROPERTY(ObjectRef, gameSettingScreen);
    SD_PROPERTY(ObjectRef, tryAgainScreen);
    SD_PROPERTY(ObjectRef, rampSelectionScreen);
    SD_PROPERTY(ObjectRef, vehicleSelectionScreen);
    SD_PROPERTY(ObjectRef, MainCanvas);
    SD_PROPERTY(ObjectRef, DrivingCanvas);
    SD_PROPERTY(ObjectRef, GC_Canvas);
    SD_PROPERTY(ObjectRef, GC_Coins);
    SD_PROPERTY(ObjectRef, GC_Cam);
    SD_PROPERTY(engine::Ref<engine::Text>, coinsText);
    SD_PROPERTY(engine::Ref<engine::Text>, coinsTextOnLevelComplete);
    /// What a completion pays when the measured distance is 0 (the car ended past the target).
    static constexpr int kCoinsCaseZero = 50;
    /// The try-again screen's award text: the coins the landing paid.
    SD_PROPERTY(engine::Ref<engine::Text>, coinsTextOnTryAgain);
    SD_PROPERTY(engine::Ref<engine::Text>, distanceTextOnLevelComplete);
    SD_PROPERTY(engine::Ref<engine::Text>, damageText);

    void awake() override;
    void start() override;
    void update() override;

    void GameComplete();
    void GameCompleteAfterInvoke();
    void TryAgain();
    void GameFailed();
    void IncreamentScore(int score);
    void CoinsCollection();
    void ShowCounters();
    void ShowSlider();
    void initLevel(engine::GameObject* vehicle);
    void objectiveOkButton();
    void SettingButtonPressed();
    void RampSelectionPressed();
    void VehicleSelectionPressed();
    void BackFromVehicleSelection();

    /// The controller on the scene object tagged "GameController" (the zones that look it up so).
    static GameController* findByTag();
    /// Distance the car in play went after landing (its tracker's NewDist), 0 without a tracker.
    int currentDistance() const;

    /// Ends the run with `outcome` if it is still going: the countdown stops and the controller's
    /// own pending outcome calls are cancelled. A later outcome of the same run is refused with
    /// one log line. Returns whether `outcome` is the run's outcome.
    bool claimOutcome(RunOutcome outcome);
    /// The run's outcome so far (None while it is still going).
    RunOutcome runOutcome() const { return m_runOutcome; }
    /// The same gate for reports from outside the controller (the countdown, the gameplay
    /// screens): with no controller loaded every report goes through.
    static bool claimRunOutcome(RunOutcome outcome);

    static void bindMethods(engine::MethodTable& t);
    SD_PROPERTY_TABLE_IN_SOURCE;

private:
    void unlockNextLevel();
    /// The car in play: brakes on, no drive input (keys, buttons or code) from now on.
    void holdCar();
    /// The stored wallet is the truth: a pickup or a purchase may have changed it since level start.
    void addToWallet(int coins);
    void showWallet();

    RunOutcome m_runOutcome = RunOutcome::None;
    /// The car's vehicle, found once per car (again when the car is replaced or the vehicle goes).
    engine::VehicleController* currentVehicleController();
    engine::Ref<engine::GameObject> m_vehicleFoundIn;
    engine::Ref<engine::VehicleController> m_vehicle;
};

} // namespace game
