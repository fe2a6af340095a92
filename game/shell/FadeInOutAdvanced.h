#pragma once
// A timed show-and-hide through the object's fader: after `StartDelay` it fades in, stays
// `VisibleDuration`, fades out, and repeats `Count` times; it may remove its object at the end.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstdint>

namespace engine {
class CanvasGroup;
class Fader;
} // namespace engine

namespace game {

class FadeInOutAdvanced : public engine::Behaviour {
    SD_COMPONENT(FadeInOutAdvanced, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<engine::CanvasGroup>, Canvas_Group);
    SD_PROPERTY(float, StartDelay) = 1.0f;
    SD_PROPERTY(float, VisibleDuration) = 2.0f;
    SD_PROPERTY(float, FadeDuration) = 1.0f;
    SD_PROPERTY(engine::Ref<engine::Fader>, Fade);
    SD_PROPERTY(bool, SelfDestructAfter) = false;
    /// Cycles; 0 and 1 both give one.
    SD_PROPERTY(std::int32_t, Count) = 1;
    SD_PROPERTY(std::int32_t, currentCount) = 0;

    void start() override;
    void FadeInOut();
    void FadeOutIn();

    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindMethods(engine::MethodTable& t);

private:
    void DestroySelf();
};

} // namespace game
