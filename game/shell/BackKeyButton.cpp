#include "BackKeyButton.h"

#include "BackKey.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace game {

SD_PROPERTY_TABLE(BackKeyButton)

void BackKeyButton::update() {
    if (!backkey::wentDown()) return;
    auto* ui = engine::Engine::current().module<engine::UiSystem>();
    if (ui && Target) ui->pressAsTap(*Target, gameObject().name());
}

} // namespace game
