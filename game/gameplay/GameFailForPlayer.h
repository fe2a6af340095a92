#pragma once
// A fail zone for the walking character of the garage: the level fails a second after it enters.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class GameFailForPlayer : public engine::Behaviour {
    SD_COMPONENT(GameFailForPlayer, engine::Behaviour)

public:
    void onTriggerEnter(engine::Collider& other) override;
    void GameFailNow();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
