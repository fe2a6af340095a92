#pragma once
// A loading screen with a fixed destination.

#include "engine/core/Component.h"

#include <string>

namespace game {

class ASyncSceneLoader;

class LoadCustomSceneOnStartWithSceneName : public engine::Behaviour {
    SD_COMPONENT(LoadCustomSceneOnStartWithSceneName, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t);

    std::string SceneName = "MainMenu";
    engine::Ref<ASyncSceneLoader> Loader;

    void start() override;
};

} // namespace game
