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
    SD_PROPERTY_TABLE_IN_SOURCE;

    inline static engine::ProcessStatic<engine::Ref<GameplayScreensHandler>> Instance;

    SD_PROPERTY(engine::Ref<engine::GameObject>, PauseScreen);
    SD_PROPERTY(engine::Ref<engine::GameObject>, GCScreen);
    SD_PROPERTY(engine::Ref<engine::GameObject>, GFScreen);
    SD_PROPERTY(engine::Ref<engine::GameObject>, RandomCardScreen);
    SD_PROPERTY(bool, GiveCardOnLevelComplete) = false;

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
