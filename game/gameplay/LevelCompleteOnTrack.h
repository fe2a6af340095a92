#pragma once
// A zone on the track past the jump: a car that gets here without finishing gets the try-again
// result five seconds later.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class LevelCompleteOnTrack : public engine::Behaviour {
    SD_COMPONENT(LevelCompleteOnTrack, engine::Behaviour)

public:
    void onTriggerEnter(engine::Collider& other) override;
    void ShowStatesNow();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
