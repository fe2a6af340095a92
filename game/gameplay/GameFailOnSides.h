#pragma once
// The sides of the run-up: falling off fails the level three seconds later, unless the car has
// already landed in the target (a car that bounces out of the target has still made its jump).

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class GameFailOnSides : public engine::Behaviour {
    SD_COMPONENT(GameFailOnSides, engine::Behaviour)

public:
    void onTriggerEnter(engine::Collider& other) override;
    void GameFailNow();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
