#pragma once
// A module that says every frame is drawn, as a window would: what only shows in a picture (a
// turntable's angle, a walker's limbs) is worked out on every frame of a test without a renderer.

#include "engine/core/Engine.h"

namespace testing_support {

class EveryFrameDrawn : public engine::EngineModule {
public:
    bool drawsThisFrame() const override { return true; }
};

} // namespace testing_support
