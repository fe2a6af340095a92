/*
 * Hands both values to the application once, in start(), so changing the fields later has no
 * effect by itself.
 */
#include "FrameRate.h"

#include "engine/core/Engine.h"

namespace game {

void FrameRate::bindProperties(engine::PropertyTable& t) {
    t.property("vSync", &FrameRate::vSync);
    t.property("TargetFrameRate", &FrameRate::TargetFrameRate);
}

void FrameRate::start() {
    engine::app().setVSyncCount(static_cast<int>(vSync));
    engine::app().setTargetFrameRate(TargetFrameRate);
}

} // namespace game
