#include "EnableAfterDelay.h"

namespace game {

void EnableAfterDelay::Enable() {
    for (auto& object : Objects)
        if (object) object->setActive(true);
}

} // namespace game
