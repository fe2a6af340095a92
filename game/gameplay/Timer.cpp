#include "Timer.h"

#include "GameController.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/ads/AdInitializer.h"

#include <cmath>
#include <cstdio>

namespace game {

void Timer::bindMethods(engine::MethodTable& t) {
    t.bind("StartTimer", &Timer::StartTimer);
    t.bind("StopTimer", &Timer::StopTimer);
    t.bind("PauseTimer", &Timer::PauseTimer);
    t.bind("ResumeTimer", &Timer::ResumeTimer);
    t.bind("ResetTimer", &Timer::ResetTimer);
    t.bind("TimerTickMS", &Timer::TimerTickMS);
    t.bind("TimeOver", &Timer::TimeOver);
    t.bind("InitHuury", &Timer::InitHuury);
    t.bind("HideHurry", &Timer::HideHurry);
}

SD_PROPERTY_TABLE(Timer)

void Timer::start() {
    if (HurryText) HurryText->setActive(false);
    // No warning in the first seconds of a level: the flag holds it back until InitHuury.
    isHurry = true;
    invoke("InitHuury", 5.0);
}

void Timer::update() {
    CurrentTimeSeconds = CurrentTime / 60.0f;
    formatedTime = GetTImeValueFormated();
    showTime();
}

void Timer::showTime() {
    const std::string text = GetTImeValueFormated();
    if (TimerText) TimerText->text = text;
}

void Timer::scheduleTicks() {
    // A tick that removes nothing (or adds time) would never end the level and, at an interval
    // of zero, would run without pause.
    if (Interval <= 0.0f) {
        engine::Debug::logWarning("The countdown's interval must be above zero; it is ", Interval);
        return;
    }
    const double every = static_cast<double>(Interval) / 60.0;
    invokeRepeating("TimerTickMS", every, every);
}

void Timer::StartTimer(float startTime) {
    if (isRunning) cancelInvoke("TimerTickMS");
    scheduleTicks();
    isRunning = true;
    CurrentTime = startTime;
    showTime();
}

void Timer::StopTimer() {
    if (!isRunning) return;
    isRunning = false;
    cancelInvoke("TimerTickMS");
}

void Timer::PauseTimer() {
    StopTimer();
}

void Timer::ResumeTimer() {
    if (isRunning) return;
    scheduleTicks();
    isRunning = true;
}

void Timer::ResetTimer() {
    CurrentTime = MaxTime;
}

void Timer::TimerTickMS() {
    CurrentTime -= Interval;
    TimeOver();
}

void Timer::TimeOver() {
    if (CurrentTime > 0.0f) return;
    cancelInvoke("TimerTickMS");
    // A run that already ended some other way keeps that outcome.
    if (!GameController::claimRunOutcome(RunOutcome::TimeUp)) return;
    engine::Debug::log("Time's Up . . . . .. . . . .  .");
    if (gController) gController->setActive(true);
    AdInitializer::ShowGameFaillScreenAdd();
}

void Timer::InitHuury() {
    isHurry = false;
}

void Timer::HideHurry() {
    if (HurryText) HurryText->setActive(false);
    isHurry = false;
}

std::string Timer::GetTImeValueFormated() {
    // The remaining units read as seconds of a span: its hours and minutes are the real minutes
    // and seconds left. The last tick may overshoot below zero; the clock then stays at zero.
    long long milliseconds = std::llround(static_cast<double>(CurrentTime) * 1000.0);
    if (milliseconds < 0) milliseconds = 0;
    const long long seconds = milliseconds / 1000;
    const int h = static_cast<int>((seconds / 3600) % 24);
    const int m = static_cast<int>((seconds / 60) % 60);
    const int s = static_cast<int>(seconds % 60);
    char buffer[32];
    if (isCheckPointFormat)
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", h, m, s);
    else
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", h, m);

    if (CurrentTime > 650.0f && CurrentTime <= 700.0f && !isHurry) {
        isHurry = true;
        if (HurryText) HurryText->setActive(true);
        invoke("HideHurry", 5.0);
    } else if (CurrentTime > 700.0f && isHurry) {
        HideHurry();
    }
    return buffer;
}

} // namespace game
