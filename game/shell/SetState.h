#pragma once
// Sets a boolean parameter of an animation controller after `Delay`, and turns it back after
// `Duration` (never, for a negative duration).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace engine {
class Animator;
}

namespace game {

class SetState : public engine::Behaviour {
    SD_COMPONENT(SetState, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<engine::Animator>, Anim, required);
    SD_PROPERTY(float, Duration) = 3.0f;
    SD_PROPERTY(std::string, boolStateName) = "LookLeft";
    SD_PROPERTY(bool, value) = true;
    SD_PROPERTY(float, Delay) = 0.0f;

    void start() override { invoke("Perform", Delay); }
    void Perform();
    void TurnOff();

    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
