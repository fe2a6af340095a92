#pragma once
// A label showing the stored level index after a prefix ("Level 4" for index 4).

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class RefreshLevelNoOnStart : public engine::Behaviour {
    SD_COMPONENT(RefreshLevelNoOnStart, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t);

    std::string LevelPrefix = "Level ";
    engine::Ref<engine::Text> Label;

    void start() override;
};

} // namespace game
