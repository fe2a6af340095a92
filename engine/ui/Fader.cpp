#include "Fader.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

SD_PROPERTY_TABLE(Fader)

void Fader::fadeIn() {
    isFadingIn = true;
    isFadingOut = false;
}

void Fader::fadeOut() {
    isFadingOut = true;
    isFadingIn = false;
}

CanvasGroup& Fader::group() {
    if (auto* g = getComponent<CanvasGroup>()) return *g;
    return gameObject().addComponent<CanvasGroup>();
}

void Fader::update() {
    // Equal flags give no direction: neither is set, or both were set directly.
    if (isFadingIn == isFadingOut) return;
    CanvasGroup& g = group();
    const float step = speed * static_cast<float>(engine::time().unscaledDeltaTime());
    if (isFadingIn) {
        // Tested before the step, which lifts alpha off 0 and would hide that the fade started
        // from nothing.
        if (g.alpha <= 0.0f) g.blocksRaycasts = true;
        g.alpha = std::min(1.0f, g.alpha + step);
    } else if (g.alpha > 0.0f) {
        g.alpha = std::max(0.0f, g.alpha - step);
        if (g.alpha <= 0.0f) g.blocksRaycasts = false;
    }
}

} // namespace engine
