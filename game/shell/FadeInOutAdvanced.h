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
    engine::Ref<engine::CanvasGroup> Canvas_Group;
    float StartDelay = 1.0f;
    float VisibleDuration = 2.0f;
    float FadeDuration = 1.0f;
    engine::Ref<engine::Fader> Fade;
    bool SelfDestructAfter = false;
    /// Cycles; 0 and 1 both give one.
    std::int32_t Count = 1;
    std::int32_t currentCount = 0;

    void start() override;
    void FadeInOut();
    void FadeOutIn();

    static void bindProperties(engine::PropertyTable& t);
    static void bindMethods(engine::MethodTable& t);

private:
    void DestroySelf();
};

} // namespace game
