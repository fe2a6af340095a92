#pragma once
// A start countdown label; when it runs out, one set of objects comes on and another goes off.
// It counts at half the speed of game time (3 runs out after 6 seconds).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace engine {
class Text;
}

namespace game {

class StartGame : public engine::Behaviour {
    SD_COMPONENT(StartGame, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t);

    float timeLeft = 3.0f;
    engine::Ref<engine::Text> startText;
    std::vector<engine::Ref<engine::GameObject>> EnableAfterCountdown;
    std::vector<engine::Ref<engine::GameObject>> DisableAfterCountdown;

    void update() override;
};

} // namespace game
