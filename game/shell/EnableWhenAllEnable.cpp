/*
 * Checks after each frame's updates whether all watched objects are active, and if so activates
 * another list.
 */
#include "EnableWhenAllEnable.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace game {

void EnableWhenAllEnable::bindProperties(engine::PropertyTable& t) {
    t.property("ToCheck", &EnableWhenAllEnable::ToCheck);
    t.property("ToEnable", &EnableWhenAllEnable::ToEnable);
    t.property("SelfDestructAfter", &EnableWhenAllEnable::SelfDestructAfter);
}

void EnableWhenAllEnable::lateUpdate() {
    // Empty references count as active, so an empty list passes at once.
    const bool allActive = std::all_of(ToCheck.begin(), ToCheck.end(), [](const auto& o) { return !o || o->activeSelf(); });
    if (!allActive) return;
    for (auto& object : ToEnable)
        if (object) object->setActive(true);
    // Removes the whole object; otherwise the activation repeats every frame while the condition
    // holds.
    if (SelfDestructAfter) engine::destroy(&gameObject());
}

} // namespace game
