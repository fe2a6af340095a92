#pragma once
// The first scene: after its opening animation (and a fifth of a second more) it opens the
// main menu directly.

#include "engine/core/Component.h"

#include <string>

namespace game {

class ORVAStartLoading : public engine::Behaviour {
    SD_COMPONENT(ORVAStartLoading, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(std::string, SceneToLoad) = "MainMenu";
    SD_PROPERTY(float, AnimationTime) = 1.0f;

    void start() override;
    void StartLoading();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
