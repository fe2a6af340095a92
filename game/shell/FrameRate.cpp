#include "FrameRate.h"

#include "engine/core/Engine.h"

namespace game {

void FrameRate::start() {
    engine::app().setVSyncCount(static_cast<int>(vSync));
    engine::app().setTargetFrameRate(TargetFrameRate);
}

} // namespace game
