#pragma once
// Holds the folder where the game keeps its files, for whatever in the scene needs to show it.

#include "engine/core/Component.h"

#include <string>

namespace game {

class PersistanceStoragePath : public engine::Behaviour {
    SD_COMPONENT(PersistanceStoragePath, engine::Behaviour)

public:
    SD_PROPERTY(std::string, PPath);

    void start() override;

    SD_PROPERTY_TABLE_IN_SOURCE;
};

} // namespace game
