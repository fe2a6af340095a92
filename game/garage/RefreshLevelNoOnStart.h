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
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(std::string, LevelPrefix) = "Level ";
    SD_PROPERTY(engine::Ref<engine::Text>, Label);

    void start() override;
};

} // namespace game
