#pragma once
// A short full-screen cover for a screen change: each time it is shown it hides itself again
// after `seconds` of real time (it also runs behind a paused game).

#include "engine/core/Component.h"

namespace game {

class BlackOutCover : public engine::Behaviour {
    SD_COMPONENT(BlackOutCover, engine::Behaviour)

public:
    SD_PROPERTY(float, seconds) = 0.3f;

    void onEnable() override;

private:
    engine::Routine hideLater();
};

} // namespace game
