#include "EnableAfterDelay.h"

namespace game {

SD_PROPERTY_TABLE(EnableAfterDelay)

void EnableAfterDelay::Enable() {
    for (auto& object : Objects)
        if (object) object->setActive(true);
}

} // namespace game
