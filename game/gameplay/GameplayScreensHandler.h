#pragma once
// The pause, level-complete and level-failed screens of a gameplay scene and their buttons.
// An open screen slows the game to a crawl; every way out puts normal speed back first.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessStatic.h"

namespace game {

class GameplayScreensHandler : public engine::Behaviour {
    SD_COMPONENT(GameplayScreensHandler, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t);

    inline static engine::ProcessStatic<engine::Ref<GameplayScreensHandler>> Instance;

    engine::Ref<engine::GameObject> PauseScreen;
    engine::Ref<engine::GameObject> GCScreen;
    engine::Ref<engine::GameObject> GFScreen;
    engine::Ref<engine::GameObject> RandomCardScreen;
    bool GiveCardOnLevelComplete = false;

    void start() override;

    void PauseButtonPressed();
    void ResumeButtonPressed();
    static void LevelDidCompleted();
    void LevelDidCompletedNonStatic() { LevelDidCompleted(); }
    static void ShowLevelCompleteScreen();
    void GiftDidGivenNonStatic();
    static void LevelDidFailed();
    void LevelDidFailedNonStatic() { LevelDidFailed(); }
    void RestartButtonPressed();
    void HomeButtonPressed();
    void NextLevelButtonPressed();

    static void bindMethods(engine::MethodTable& t);

private:
    /// The complete screen of a completion already reported: the unlock, the screen, its ad.
    static void openCompleteScreen();
};

} // namespace game
