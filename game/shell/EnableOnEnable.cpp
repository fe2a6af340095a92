#include "EnableOnEnable.h"

namespace game {

SD_PROPERTY_TABLE(EnableOnEnable)

void EnableOnEnable::onEnable() {
    for (auto& object : ToEnable)
        if (object) object->setActive(true);
}

} // namespace game
