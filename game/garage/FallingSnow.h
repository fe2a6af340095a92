#pragma once
// Snow falling around whoever the view follows: flakes drift down through a box centred on the
// target and come back in at the top when they reach its floor.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/vec3.hpp>

#include <vector>

namespace game {

class FallingSnow : public engine::Behaviour {
    SD_COMPONENT(FallingSnow, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<engine::GameObject>, target);
    SD_PROPERTY(int, flakeCount) = 160;
    SD_PROPERTY(glm::vec3, boxSize){36.0f, 18.0f, 36.0f};
    SD_PROPERTY(float, fallSpeed) = 2.5f; ///< m/s
    SD_PROPERTY(float, flakeSize) = 0.12f;

    void start() override;
    void lateUpdate() override;

private:
    struct Flake {
        engine::Ref<engine::GameObject> object;
        glm::vec3 offset{0.0f}; ///< from the box's centre, at game time 0
        float drift = 0.0f;
    };
    std::vector<Flake> m_flakes;
};

} // namespace game
