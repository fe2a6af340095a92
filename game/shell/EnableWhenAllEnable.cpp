#include "EnableWhenAllEnable.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace game {

SD_PROPERTY_TABLE(EnableWhenAllEnable)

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
