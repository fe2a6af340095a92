#include "GameplayScreensHandler.h"

#include "GameController.h"

#include "engine/core/Engine.h"
#include "game/ads/AdInitializer.h"
#include "game/state/LevelProgress.h"
#include "game/state/PrefKeys.h"
#include "game/state/SceneChange.h"
#include "game/state/TimeHolds.h"

namespace game {

namespace keys = state::keys;
namespace holds = state::timeholds;

namespace {
// Not zero, so game time still advances: ten real seconds move it by 0.1.
constexpr float kScreenTimeScale = 0.01f;

bool isShown(const engine::Ref<engine::GameObject>& screen) {
    return screen && screen->activeSelf();
}

// A reference that is already set wins; the lookup by name is a fallback.
void findIfUnset(engine::Ref<engine::GameObject>& screen, const char* name) {
    if (!screen) screen = engine::Ref<engine::GameObject>(engine::GameObject::find(name));
}

void hide(const engine::Ref<engine::GameObject>& screen) {
    if (screen) screen->setActive(false);
}

/// The handler the static entry points act on; none outside a gameplay scene.
GameplayScreensHandler* handler() {
    // The first get reads the process-wide slot, the second the pointer inside its Ref; callers
    // test the result for null.
    return GameplayScreensHandler::Instance.get().get();
}
} // namespace

void GameplayScreensHandler::bindMethods(engine::MethodTable& t) {
    t.bind("PauseButtonPressed", &GameplayScreensHandler::PauseButtonPressed);
    t.bind("ResumeButtonPressed", &GameplayScreensHandler::ResumeButtonPressed);
    t.bind("LevelDidCompletedNonStatic", &GameplayScreensHandler::LevelDidCompletedNonStatic);
    t.bind("GiftDidGivenNonStatic", &GameplayScreensHandler::GiftDidGivenNonStatic);
    t.bind("LevelDidFailedNonStatic", &GameplayScreensHandler::LevelDidFailedNonStatic);
    t.bind("RestartButtonPressed", &GameplayScreensHandler::RestartButtonPressed);
    t.bind("HomeButtonPressed", &GameplayScreensHandler::HomeButtonPressed);
    t.bind("NextLevelButtonPressed", &GameplayScreensHandler::NextLevelButtonPressed);
}

SD_PROPERTY_TABLE(GameplayScreensHandler)

void GameplayScreensHandler::start() {
    Instance = engine::Ref<GameplayScreensHandler>(this);
    // The lookups come before the hiding, because hide does nothing with an unset reference.
    findIfUnset(PauseScreen, "PauseScreen");
    findIfUnset(GCScreen, "GameCompleteScreen");
    findIfUnset(GFScreen, "GameFailScreen");
    hide(GCScreen);
    hide(PauseScreen);
    hide(GFScreen);
}

void GameplayScreensHandler::PauseButtonPressed() {
    engine::time().holdTimeScale(holds::kPauseScreen, kScreenTimeScale);
    if (!PauseScreen || isShown(PauseScreen)) return;
    PauseScreen->setActive(true);
    AdInitializer::ShowGamePausedAdd();
}

void GameplayScreensHandler::ResumeButtonPressed() {
    engine::time().releaseTimeScale(holds::kPauseScreen);
    if (isShown(PauseScreen)) PauseScreen->setActive(false);
}

void GameplayScreensHandler::LevelDidCompleted() {
    if (!GameController::claimRunOutcome(RunOutcome::Complete)) return;
    engine::time().holdTimeScale(holds::kResultScreen, kScreenTimeScale);
    GameplayScreensHandler* self = handler();
    if (!self) return;
    if (self->GiveCardOnLevelComplete) {
        if (self->RandomCardScreen) self->RandomCardScreen->setActive(true);
        return;
    }
    openCompleteScreen();
}

void GameplayScreensHandler::ShowLevelCompleteScreen() {
    if (!GameController::claimRunOutcome(RunOutcome::Complete)) return;
    openCompleteScreen();
}

void GameplayScreensHandler::openCompleteScreen() {
    GameplayScreensHandler* self = handler();
    if (!self || !self->GCScreen || isShown(self->GCScreen)) return;
    const int unlocked = state::unlockedLevelsCount();
    const int selected = keys::SelectedLevel.get();
    const int total = state::totalLevels();
    if (selected + 1 == unlocked && selected + 1 < total) keys::UnlockedLevelsCount.set(unlocked + 1);
    self->GCScreen->setActive(true);
    AdInitializer::ShowGameCompleteScreenAdd();
}

void GameplayScreensHandler::GiftDidGivenNonStatic() {
    engine::Debug::log("Gift Did Given Non Static");
    hide(RandomCardScreen);
    // The gift belongs to the completion that opened its screen.
    openCompleteScreen();
}

void GameplayScreensHandler::LevelDidFailed() {
    if (!GameController::claimRunOutcome(RunOutcome::Failed)) return;
    GameplayScreensHandler* self = handler();
    if (!self || !self->GFScreen || isShown(self->GFScreen)) return;
    self->GFScreen->setActive(true);
    engine::time().holdTimeScale(holds::kResultScreen, kScreenTimeScale);
    AdInitializer::ShowGameFaillScreenAdd();
}

void GameplayScreensHandler::RestartButtonPressed() {
    // Leaving the level: nothing of it holds the game any more.
    engine::time().releaseAllTimeScaleHolds();
    state::loadThroughLoadingScene("Gameplay");
}

void GameplayScreensHandler::HomeButtonPressed() {
    engine::time().releaseAllTimeScaleHolds();
    state::loadThroughLoadingScene("MainMenu");
    AdInitializer::ShowBackToMainMenuScreenAdd();
}

void GameplayScreensHandler::NextLevelButtonPressed() {
    const int selected = keys::SelectedLevel.get();
    const int total = state::totalLevels();
    if (selected < total - 1) keys::SelectedLevel.set(selected + 1);
    RestartButtonPressed();
}

} // namespace game
