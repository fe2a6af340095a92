#pragma once
// The loading scene's starter: loads the scene that LoadLevel handed over.

#include "engine/core/Component.h"

namespace game {

class ASyncSceneLoader;

class LoadCustomSceneOnStart : public engine::Behaviour {
    SD_COMPONENT(LoadCustomSceneOnStart, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<ASyncSceneLoader>, Loader, required);

    void start() override;
};

} // namespace game
