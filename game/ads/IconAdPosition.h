#pragma once
// Moves the icon ad to where the scene wants it: the local position of the object named
// "IconAdPosition", when the scene has one.

#include "engine/core/Component.h"

namespace game {

class IconAdPosition : public engine::Behaviour {
    SD_COMPONENT(IconAdPosition, engine::Behaviour)

public:
    static constexpr const char* kMarkerName = "IconAdPosition";

    void start() override;
};

} // namespace game
