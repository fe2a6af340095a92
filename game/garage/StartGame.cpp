/*
 * Takes half the elapsed frame time off timeLeft on each update, rewrites the label, and switches
 * the two object lists once the value falls below zero.
 */
#include "StartGame.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace game {

void StartGame::bindProperties(engine::PropertyTable& t) {
    t.property("timeLeft", &StartGame::timeLeft);
    t.property("startText", &StartGame::startText);
    t.property("EnableAfterCountdown", &StartGame::EnableAfterCountdown);
    t.property("DisableAfterCountdown", &StartGame::DisableAfterCountdown);
}

void StartGame::update() {
    timeLeft -= 0.5f * static_cast<float>(engine::time().deltaTime());
    // Rounds to the nearest whole number, so 2.6 reads 3, and the label shows 0 for about the last
    // second before the switch.
    if (startText) startText->text = std::to_string(std::lround(timeLeft));
    if (timeLeft >= 0.0f) return;
    for (const auto& object : EnableAfterCountdown)
        if (object) object->setActive(true);
    for (const auto& object : DisableAfterCountdown)
        if (object) object->setActive(false);
}

} // namespace game
