#include "FadeInOutAdvanced.h"

#include "engine/core/Engine.h"
#include "engine/ui/Fader.h"

namespace game {

SD_PROPERTY_TABLE(FadeInOutAdvanced)

void FadeInOutAdvanced::bindMethods(engine::MethodTable& t) {
    t.bind("FadeInOut", &FadeInOutAdvanced::FadeInOut);
    t.bind("FadeOutIn", &FadeInOutAdvanced::FadeOutIn);
    t.bind("DestroySelf", &FadeInOutAdvanced::DestroySelf);
}

void FadeInOutAdvanced::start() {
    invoke("FadeInOut", StartDelay);
    Fade = gameObject().getComponent<engine::Fader>();
    if (!Fade) Fade = &gameObject().addComponent<engine::Fader>();
    Canvas_Group = &Fade->group();
}

void FadeInOutAdvanced::FadeInOut() {
    Fade->fadeIn();
    // The wait is counted from the call to fadeIn(), so it includes the time the fade-in takes.
    invoke("FadeOutIn", VisibleDuration);
}

void FadeInOutAdvanced::FadeOutIn() {
    Fade->fadeOut();
    currentCount = currentCount + 1;
    // With Count at 2, the first pass makes currentCount 1 and schedules another show; the second
    // makes it 2 and ends the chain. FadeDuration is only the wait before the next step.
    if (currentCount < Count) invoke("FadeInOut", FadeDuration);
    else if (SelfDestructAfter) invoke("DestroySelf", FadeDuration);
}

void FadeInOutAdvanced::DestroySelf() { engine::destroy(&gameObject()); }

} // namespace game
