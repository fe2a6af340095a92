#include "FrameRate.h"

#include "engine/core/Engine.h"

namespace game {

SD_PROPERTY_TABLE(FrameRate)

void FrameRate::start() {
    engine::app().setVSyncCount(static_cast<int>(vSync));
    engine::app().setTargetFrameRate(TargetFrameRate);
}

} // namespace game
