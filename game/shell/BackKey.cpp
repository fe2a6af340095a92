#include "BackKey.h"

#include "engine/core/Engine.h"
#include "game/state/TimeHolds.h"

namespace game::backkey {

using engine::Debug;

bool wentDown() { return engine::input().getKeyDown(engine::Input::kBackKey); }

bool closeDialogue(engine::Ref<engine::GameObject>& instance) {
    if (!instance) return false;
    engine::time().releaseTimeScale(state::timeholds::kExitDialogue);
    engine::destroy(instance.get());
    instance = nullptr;
    Debug::log("Destroy Exit Dialogue");
    return true;
}

engine::GameObject* openDialogue(const engine::PrefabRef& dialogue) {
    if (!dialogue) {
        Debug::logError("There is no exit dialogue to open");
        return nullptr;
    }
    return &engine::instantiate(dialogue);
}

void loadDirectly(const std::string& scene) {
    Debug::log("selectionscene Back1 ");
    engine::scenes().loadScene(scene);
    Debug::log("selectionscene Back 2");
}

} // namespace game::backkey
