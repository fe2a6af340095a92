#include "ScoreCounter.h"

#include "engine/core/Engine.h"

namespace game {

void ScoreCounter::bindMethods(engine::MethodTable& t) {
    t.bind("ButtonCountTo", &ScoreCounter::ButtonCountTo);
    t.bindRoutine("CountTo", &ScoreCounter::CountTo);
}

SD_PROPERTY_TABLE(ScoreCounter)

void ScoreCounter::ButtonCountTo(int countTarget) {
    startCoroutine("CountTo", countTarget);
    engine::Debug::logError("i m here in buttonCountTo");
    engine::Debug::logError("target is ", countTarget);
}

engine::Routine ScoreCounter::CountTo(int countTarget) {
    // Held fixed because score is overwritten on each pass. From 0 to 100 over 0.5 seconds, t =
    // 0.25 gives 50.
    const int from = score;
    for (float t = 0.0f; t < duration;) {
        score = static_cast<std::int32_t>(static_cast<float>(from) +
                                          static_cast<float>(countTarget - from) * t / duration);
        co_await engine::NextFrame{};
        t += static_cast<float>(engine::time().deltaTime());
    }
    // Lands exactly on the target whatever the frame lengths; a duration of zero skips the loop
    // and comes straight here.
    score = countTarget;
    engine::Debug::logError("score is ", score);
}

} // namespace game
