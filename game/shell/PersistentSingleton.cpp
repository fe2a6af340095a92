/*
 * Keeps one instance reachable through a process-wide reference, filled by `awake` or by the
 * search in `Instance`, whichever comes first.
 */
#include "PersistentSingleton.h"

#include "ORVAApplication.h"

#include "engine/core/Engine.h"

namespace game {

PersistentSingleton& PersistentSingleton::Instance() {
    if (!instance.get()) {
        for (engine::GameObject* root : engine::Engine::current().allRoots())
            if (auto* found = root->getComponentInChildren<PersistentSingleton>()) {
                instance = found;
                break;
            }
    }
    if (!instance.get()) {
        // Made outside any scene build, so it wakes at once and takes the place itself.
        auto& object = engine::Engine::current().activeScene().createObject("PersistentSingleton");
        auto& made = object.addComponent<PersistentSingleton>();
        // `awake` may already have filled `instance`; if not, it is filled here, so the
        // dereference below has an object.
        if (!instance.get()) instance = &made;
    }
    return *instance.get().get();
}

void PersistentSingleton::awake() {
    // The comparison with `this` is needed because `Instance` can store an object before its
    // `awake` runs, and that one must survive.
    if (instance.get() && instance.get().get() != this) {
        engine::destroy(&gameObject());
        return;
    }
    engine::Debug::log("This Will Get Called One Time Only, No Matter What Happens");
    instance = this;
    engine::Engine::current().dontDestroyOnLoad(gameObject());
}

void PersistentSingletonGetTest::GoToMainMenuButtonPressed() { ORVAApplication::LoadLevel("MainMenu"); }

} // namespace game
