#pragma once
// A fail zone (off the track, in the water): the level fails a second after the car enters.
// Free mode has no failing here.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class GameFail : public engine::Behaviour {
    SD_COMPONENT(GameFail, engine::Behaviour)

public:
    void onTriggerEnter(engine::Collider& other) override;
    void GameFailNow();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
