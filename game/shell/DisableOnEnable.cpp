#include "DisableOnEnable.h"

namespace game {

SD_PROPERTY_TABLE(DisableOnEnable)

void DisableOnEnable::onEnable() {
    for (auto& object : ToDisable)
        if (object) object->setActive(false);
}

} // namespace game
