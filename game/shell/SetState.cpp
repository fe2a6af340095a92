/*
 * Sets an animator flag and later turns it over through two delayed calls: `start` schedules
 * `Perform`, which may schedule `TurnOff`.
 */
#include "SetState.h"

#include "engine/anim/Animator.h"

namespace game {

void SetState::bindProperties(engine::PropertyTable& t) {
    t.property("Anim", &SetState::Anim).required();
    t.property("Duration", &SetState::Duration);
    t.property("boolStateName", &SetState::boolStateName);
    t.property("value", &SetState::value);
    t.property("Delay", &SetState::Delay);
}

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
