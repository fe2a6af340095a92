#pragma once
// RectMask: shows the objects under it only inside its own rectangle, and takes clicks for them
// only there (a progress text revealed as its mask widens, a list scrolled inside a frame).

#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
    SD_COMPONENT(RectMask, Component)
};

} // namespace engine
