#include "FadeInOut.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace game {

SD_PROPERTY_TABLE(FadeInOut)

void FadeInOut::bindMethods(engine::MethodTable& t) {
    t.bind("FadeIn", &FadeInOut::FadeIn);
    t.bind("FadeOut", &FadeInOut::FadeOut);
}

void FadeInOut::start() {
    Canvas_Group = gameObject().getComponent<engine::CanvasGroup>();
    // Adding a group when the object has none means update() can use Canvas_Group without a check.
    if (!Canvas_Group) Canvas_Group = &gameObject().addComponent<engine::CanvasGroup>();
    FadeOut();
}

void FadeInOut::update() {
    auto& group = *Canvas_Group;
    // With the default TimeScale of 0.5, a frame of 0.02 s gives a step of 0.01, so one direction
    // takes about 100 frames.
    const auto step = static_cast<float>(engine::time().deltaTime()) * TimeScale;
    // A group's opacity stays within 0..1, so a swing turns at the end it reached.
    if (TextIn) {
        group.alpha = std::min(group.alpha + step, 1.0f);
        if (group.alpha >= 1.0f) FadeOut();
    } else if (TextOut) {
        group.alpha = std::max(group.alpha - step, 0.0f);
        if (group.alpha <= 0.0f) FadeIn();
    }
}

void FadeInOut::FadeIn() {
    // Both flags are written together so that one direction holds; with both false, update() would
    // leave the alpha as it is.
    TextIn = true;
    TextOut = false;
}

void FadeInOut::FadeOut() {
    TextIn = false;
    TextOut = true;
}

} // namespace game
