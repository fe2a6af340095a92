#include "SetState.h"

#include "engine/anim/Animator.h"

namespace game {

SD_PROPERTY_TABLE(SetState)

void SetState::bindMethods(engine::MethodTable& t) {
    t.bind("Perform", &SetState::Perform);
    t.bind("TurnOff", &SetState::TurnOff);
}

void SetState::Perform() {
    if (Anim) Anim->setBool(boolStateName, value);
    if (Duration >= 0.0f) invoke("TurnOff", Duration);
}

void SetState::TurnOff() {
    // Writes the opposite of `value`, not the state the flag had before `Perform`.
    if (Anim) Anim->setBool(boolStateName, !value);
}

} // namespace game
