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
    engine::Ref<engine::Animator> Anim;
    float Duration = 3.0f;
    std::string boolStateName = "LookLeft";
    bool value = true;
    float Delay = 0.0f;

    void start() override { invoke("Perform", Delay); }
    void Perform();
    void TurnOff();

    static void bindProperties(engine::PropertyTable& t);
    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
