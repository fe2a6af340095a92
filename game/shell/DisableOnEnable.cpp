/*
 * Deactivates the listed objects on every enable, skipping empty references; it never reactivates
 * them.
 */
#include "DisableOnEnable.h"

namespace game {

void DisableOnEnable::bindProperties(engine::PropertyTable& t) {
    t.property("ToDisable", &DisableOnEnable::ToDisable);
}

void DisableOnEnable::onEnable() {
    for (auto& object : ToDisable)
        if (object) object->setActive(false);
}

} // namespace game
