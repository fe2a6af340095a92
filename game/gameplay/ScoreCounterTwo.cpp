#include "ScoreCounterTwo.h"

#include "DamageManager.h"
#include "GameController.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

void ScoreCounterTwo::bindMethods(engine::MethodTable& t) {
    t.bind("StartCountingDistance", &ScoreCounterTwo::StartCountingDistance);
    t.bind("StartCountingDamage", &ScoreCounterTwo::StartCountingDamage);
    t.bind("StartCountingCoins", &ScoreCounterTwo::StartCountingCoins);
}

SD_PROPERTY_TABLE(ScoreCounterTwo)

void ScoreCounterTwo::StartCountingDistance() {
    score = GameController::Instance->currentDistance();
    startCoroutine(countUp());
}

void ScoreCounterTwo::StartCountingDamage() {
    scoreDamage = static_cast<std::int32_t>(DamageManager::damageScore.get());
    startCoroutine(countUp());
}

void ScoreCounterTwo::StartCountingCoins() {
    // Dereferenced without a check, so the GameController must exist before the coin count starts.
    const GameController& controller = *GameController::Instance.get();
    // Separate tests, so the last flag set wins: with CaseOne and CaseThree both true, coins3 is
    // used. With none set, scoreCoins keeps its earlier value.
    if (controller.CaseOne) scoreCoins = controller.coins1;
    if (controller.CaseTwo) scoreCoins = controller.coins2;
    if (controller.CaseThree) scoreCoins = controller.coins3;
    startCoroutine(countUp());
}

engine::Routine ScoreCounterTwo::countUp() {
    for (;;) {
        // The numbers only climb. A target at or below the displayed number changes neither it nor
        // its text, so a target of 0 leaves the text as it stood.
        if (displayScore < score) {
            ++displayScore;
            if (scoreUIDistance) scoreUIDistance->text = std::to_string(displayScore);
        }
        if (displayScoreDamage < scoreDamage) {
            ++displayScoreDamage;
            if (scoreUIDamage) scoreUIDamage->text = std::to_string(displayScoreDamage);
        }
        if (displayScoreCoins < scoreCoins) {
            ++displayScoreCoins;
            if (scoreUICoins) scoreUICoins->text = std::to_string(displayScoreCoins);
        }
        // Also true while both are still 0, and on each pass after the count arrives, so stop is
        // called repeatedly.
        if (displayScoreCoins == scoreCoins) {
            auto* controller = GameController::Instance.get().get();
            if (controller && controller->CoinSoundClip) controller->CoinSoundClip->stop();
        }
        co_await engine::WaitForSeconds{0.001};
    }
}

} // namespace game
