#pragma once
// The back key of any other screen: a configured scene at once, without the loading screen.
// Entering the screen shows the banner.

#include "engine/core/Component.h"

#include <string>

namespace game {

class BackHandler : public engine::Behaviour {
    SD_COMPONENT(BackHandler, engine::Behaviour)

public:
    SD_PROPERTY(std::string, BackSceneName) = "MainMenu";

    void start() override;
    void update() override;

    SD_PROPERTY_TABLE_IN_SOURCE;
};

} // namespace game
