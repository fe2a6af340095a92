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
    SD_PROPERTY(float, MaxTime) = 0.0f;
    SD_PROPERTY(float, CurrentTime) = 0.0f;
    SD_PROPERTY(float, CurrentTimeSeconds) = 0.0f;
    SD_PROPERTY(float, Interval) = 7.0f;
    SD_PROPERTY(std::string, formatedTime);
    SD_PROPERTY(engine::Ref<engine::Text>, TimerText);
    SD_PROPERTY(engine::Ref<engine::GameObject>, gController);
    SD_PROPERTY(engine::Ref<engine::GameObject>, HurryText);
    SD_PROPERTY(bool, isHurry) = false;
    SD_PROPERTY(bool, isRunning) = false;
    SD_PROPERTY(bool, isCheckPointFormat) = false;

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
    SD_PROPERTY_TABLE_IN_SOURCE;

private:
    void scheduleTicks();
    void showTime();
};

} // namespace game
