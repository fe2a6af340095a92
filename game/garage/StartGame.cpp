#include "StartGame.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace game {

SD_PROPERTY_TABLE(StartGame)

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
