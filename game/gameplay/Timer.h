#pragma once
// The level countdown. Remaining time is kept in sixtieths of a second of game time and counted
// down by a repeating tick of `Interval` units; the HUD reads it as minutes and seconds. About
// eleven seconds from the end a hurry warning flashes; at zero the time-up object shows.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class Timer : public engine::Behaviour {
    SD_COMPONENT(Timer, engine::Behaviour)

public:
    float MaxTime = 0.0f;
    float CurrentTime = 0.0f;
    float CurrentTimeSeconds = 0.0f;
    float Interval = 7.0f;
    std::string formatedTime;
    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::GameObject> gController;
    engine::Ref<engine::GameObject> HurryText;
    bool isHurry = false;
    bool isRunning = false;
    bool isCheckPointFormat = false;

    void start() override;
    void update() override;

    void StartTimer(float startTime);
    void StopTimer();
    void PauseTimer();
    void ResumeTimer();
    void ResetTimer();
    void TimerTickMS();
    void TimeOver();
    void InitHuury();
    void HideHurry();
    std::string GetTImeValueFormated();

    static void bindMethods(engine::MethodTable& t);
    static void bindProperties(engine::PropertyTable& t);

private:
    void scheduleTicks();
    void showTime();
};

} // namespace game
