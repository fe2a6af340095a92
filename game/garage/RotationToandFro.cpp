#include "RotationToandFro.h"

#include "engine/tween/Tween.h"

namespace game {

SD_PROPERTY_TABLE(RotationToandFro)

void RotationToandFro::start() {
    constexpr int kEaseInOutCubic = 5;
    constexpr int kPingPong = 2;
    // The arguments are pairs of a name and its value, so a new one has to be added as a pair.
    tweenArgs = engine::tween::args("rotation", Rotation, "time", AnimationTime, "islocal", true, "easeType",
                                    kEaseInOutCubic, "looptype", kPingPong);
    engine::tween::rotateTo(gameObject(), tweenArgs);
}

} // namespace game
