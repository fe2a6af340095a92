#pragma once
// A loading screen with a fixed destination.

#include "engine/core/Component.h"

#include <string>

namespace game {

class ASyncSceneLoader;

class LoadCustomSceneOnStartWithSceneName : public engine::Behaviour {
    SD_COMPONENT(LoadCustomSceneOnStartWithSceneName, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(std::string, SceneName) = "MainMenu";
    SD_PROPERTY(engine::Ref<ASyncSceneLoader>, Loader, required);

    void start() override;
};

} // namespace game
