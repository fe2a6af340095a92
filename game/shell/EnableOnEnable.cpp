/*
 * Activates the listed objects on every enable, skipping empty references; it never hides them
 * again.
 */
#include "EnableOnEnable.h"

namespace game {

void EnableOnEnable::bindProperties(engine::PropertyTable& t) {
    t.property("ToEnable", &EnableOnEnable::ToEnable);
}

void EnableOnEnable::onEnable() {
    for (auto& object : ToEnable)
        if (object) object->setActive(true);
}

} // namespace game
