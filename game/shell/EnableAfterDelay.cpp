/*
 * Activates the listed objects when the delayed call from start() arrives, skipping references
 * that are empty by then.
 */
#include "EnableAfterDelay.h"

namespace game {

void EnableAfterDelay::bindProperties(engine::PropertyTable& t) {
    t.property("Objects", &EnableAfterDelay::Objects);
    t.property("Delay", &EnableAfterDelay::Delay);
}

void EnableAfterDelay::Enable() {
    for (auto& object : Objects)
        if (object) object->setActive(true);
}

} // namespace game
