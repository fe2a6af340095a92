#include "ScaleUpDown.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace game {

namespace {

// Runs 0 → length → 0 as t grows, the way a ball bounces between two walls.
float pingPong(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    const float period = 2.0f * length;
    float phase = std::fmod(t, period);
    if (phase < 0.0f) phase += period;
    return phase <= length ? phase : period - phase;
}

} // namespace

void ScaleUpDown::update() {
    scalingTime = static_cast<float>(engine::time().time()) * scalingSpeed;
    const float s = targetScale + pingPong(scalingTime, length);
    transform().setLocalScale({s, s, s});
}

} // namespace game
