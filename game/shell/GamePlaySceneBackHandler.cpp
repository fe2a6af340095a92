#include "GamePlaySceneBackHandler.h"

#include "BackKey.h"

#include "game/ads/AdInitializer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"

namespace game {

SD_PROPERTY_TABLE(GamePlaySceneBackHandler)

void GamePlaySceneBackHandler::start() {
    AdInitializer::HideBannerView();
    AdInitializer::ShowGamePlayStartAdd();
}

void GamePlaySceneBackHandler::update() {
    if (!backkey::wentDown()) return;
    engine::Debug::log("Escape Button Pressed");
    if (backkey::closeDialogue(ExitDialogueInstance)) return;
    // Under a screen that owns the input (photo mode over a result) the key stays that screen's.
    auto* ui = gameObject().engine().module<engine::UiSystem>();
    if (backWhileShown && backWhileShown->isActiveAndEnabled() && ui && !ui->layout().topModal()) {
        ui->pressAsTap(*backWhileShown, "back key");
        return;
    }
    engine::Debug::log("Instantiating Exit Dialogue");
    ExitDialogueInstance = backkey::openDialogue(ExitDialogue);
}

} // namespace game
