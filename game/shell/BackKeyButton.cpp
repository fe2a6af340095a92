#include "BackKeyButton.h"

#include "BackKey.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace game {

void BackKeyButton::bindProperties(engine::PropertyTable& t) {
    t.property("Target", &BackKeyButton::Target).required();
}

void BackKeyButton::update() {
    if (!backkey::wentDown()) return;
    auto* ui = engine::Engine::current().module<engine::UiSystem>();
    if (ui && Target) ui->pressAsTap(*Target, gameObject().name());
}

} // namespace game
