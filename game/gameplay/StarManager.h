#pragma once
// Colours the stars of up to five level rows from their saved counts.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace game {

class StarManager : public engine::Behaviour {
    SD_COMPONENT(StarManager, engine::Behaviour)

public:
    SD_PROPERTY(std::vector<engine::Ref<engine::GameObject>>, LevelStars);

    void start() override { StarAssignment(); }
    void StarAssignment();

    static void bindMethods(engine::MethodTable& t) {
        t.bind("StarAssignment", &StarManager::StarAssignment);
    }
    SD_PROPERTY_TABLE_IN_SOURCE;
};

} // namespace game
