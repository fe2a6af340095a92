#include "ServiceDialogue.h"

#include "engine/core/Engine.h"

namespace game {

engine::Ref<engine::GameObject> ServiceDialogue::consume(bool& flag,
                                                         const engine::PrefabRef& dialogue) {
    if (!flag) return {};
    flag = false;
    if (!dialogue) {
        engine::Debug::logWarning("A service dialogue is due but its watcher has no template");
        return {};
    }
    return &engine::instantiate(dialogue);
}

void ServiceDialogue::close(engine::Component& dialogue) {
    // A service dialogue slows nothing down, so closing it leaves the time scale to the screens
    // that hold it.
    engine::destroy(&dialogue.gameObject());
}

} // namespace game
