#include "EnableOnEnable.h"

namespace game {

void EnableOnEnable::onEnable() {
    for (auto& object : ToEnable)
        if (object) object->setActive(true);
}

} // namespace game
