#include "DisableOnEnable.h"

namespace game {

void DisableOnEnable::onEnable() {
    for (auto& object : ToDisable)
        if (object) object->setActive(false);
}

} // namespace game
