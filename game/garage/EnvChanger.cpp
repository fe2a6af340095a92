/*
 * Activates one randomly drawn group, if it is set, and leaves the other two as they are.
 */
#include "EnvChanger.h"

#include "engine/core/Engine.h"

namespace game {

void EnvChanger::start() {
    const int r = engine::random().range(0, 3);
    engine::Debug::log("random num is : ", r);
    engine::Debug::log(" changing the Env on replaying. ");
    const engine::Ref<engine::GameObject>* groups[] = {&Dollar1, &Dollar2, &Dollar3};
    if (*groups[r]) (*groups[r])->setActive(true);
}

} // namespace game
