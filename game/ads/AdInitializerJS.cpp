#include "AdInitializerJS.h"

#include "engine/core/Engine.h"

namespace game {

void AdInitializerJS::send(const char* message) {
    if (engine::GameObject* target = CurrentTargetObject.get().get()) {
        target->sendMessage(message);
    } else {
        // The bridge object has gone (or never started): the message has nobody to go to.
        engine::Debug::logError("SendMessage ", message, " has no receiver! (no ad bridge object)");
    }
}

} // namespace game
