/*
 * Starts one looping tween and has no per-frame code of its own; the tween system does the moving.
 */
#include "RotationToandFro.h"

#include "engine/tween/Tween.h"

namespace game {

void RotationToandFro::bindProperties(engine::PropertyTable& t) {
    t.property("Rotation", &RotationToandFro::Rotation);
    t.property("AnimationTime", &RotationToandFro::AnimationTime);
}

void RotationToandFro::start() {
    constexpr int kEaseInOutCubic = 5;
    constexpr int kPingPong = 2;
    // The arguments are pairs of a name and its value, so a new one has to be added as a pair.
    tweenArgs = engine::tween::args("rotation", Rotation, "time", AnimationTime, "islocal", true, "easeType",
                                    kEaseInOutCubic, "looptype", kPingPong);
    engine::tween::rotateTo(gameObject(), tweenArgs);
}

} // namespace game
