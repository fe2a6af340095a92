#include "BackKey.h"

#include "engine/core/Engine.h"
#include "engine/core/ProcessStatic.h"
#include "engine/ui/UiSystem.h"
#include "game/state/TimeHolds.h"

namespace game::backkey {

using engine::Debug;

namespace {
// The frame whose back key a dialogue on top took: every back-key behaviour of that frame hears
// nothing.
engine::ProcessStatic<std::int64_t> s_frameTakenByDialogue{-1};
} // namespace

bool wentDown() {
    if (!engine::input().getKeyDown(engine::Input::kBackKey)) return false;
    const std::int64_t frame = engine::time().frameCount();
    if (s_frameTakenByDialogue.get() == frame) return false;
    if (auto* ui = engine::Engine::current().module<engine::UiSystem>(); ui && ui->pressBackOnTopModal()) {
        s_frameTakenByDialogue = frame;
        return false;
    }
    return true;
}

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
