/*
 * Sets the object's size each frame straight from the game clock, so no error builds up from frame
 * to frame.
 */
#include "ScaleUpDown.h"

#include "PropMath.h"
#include "engine/core/Engine.h"

namespace game {

void ScaleUpDown::bindProperties(engine::PropertyTable& t) {
    t.property("scalingTime", &ScaleUpDown::scalingTime);
    t.property("length", &ScaleUpDown::length);
    t.property("scalingSpeed", &ScaleUpDown::scalingSpeed);
    t.property("targetScale", &ScaleUpDown::targetScale);
}

void ScaleUpDown::update() {
    scalingTime = static_cast<float>(engine::time().time()) * scalingSpeed;
    // With the default values, 1.5 s gives 0.15, which folds back to 0.05, for a scale of 1.05.
    const float s = targetScale + propmath::pingpong(scalingTime, length);
    transform().setLocalScale({s, s, s});
}

} // namespace game
