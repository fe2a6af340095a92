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
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(float, timeLeft) = 3.0f;
    SD_PROPERTY(engine::Ref<engine::Text>, startText);
    SD_PROPERTY(std::vector<engine::Ref<engine::GameObject>>, EnableAfterCountdown);
    SD_PROPERTY(std::vector<engine::Ref<engine::GameObject>>, DisableAfterCountdown);

    void update() override;
};

} // namespace game
