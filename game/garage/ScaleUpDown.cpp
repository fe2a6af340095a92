#include "ScaleUpDown.h"

#include "PropMath.h"
#include "engine/core/Engine.h"

namespace game {

SD_PROPERTY_TABLE(ScaleUpDown)

void ScaleUpDown::update() {
    scalingTime = static_cast<float>(engine::time().time()) * scalingSpeed;
    // With the default values, 1.5 s gives 0.15, which folds back to 0.05, for a scale of 1.05.
    const float s = targetScale + propmath::pingpong(scalingTime, length);
    transform().setLocalScale({s, s, s});
}

} // namespace game
