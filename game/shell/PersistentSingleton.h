#pragma once
// One object that lives for the whole run: the first one made survives scene loads, any later
// one removes itself as it is made.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessStatic.h"

namespace game {

class PersistentSingleton : public engine::Behaviour {
    SD_COMPONENT(PersistentSingleton, engine::Behaviour)

public:
    inline static engine::ProcessStatic<engine::Ref<PersistentSingleton>> instance;

    /// The one instance: the one already made, one found in the loaded scenes, or a new one.
    static PersistentSingleton& Instance();

    void awake() override;
};

/// A test screen's way to the single instance and back to the main menu.
class PersistentSingletonGetTest : public engine::Behaviour {
    SD_COMPONENT(PersistentSingletonGetTest, engine::Behaviour)

public:
    PersistentSingleton& GetInstance() { return PersistentSingleton::Instance(); }
    void GoToMainMenuButtonPressed();

    static void bindMethods(engine::MethodTable& t) {
        t.bind("GoToMainMenuButtonPressed", &PersistentSingletonGetTest::GoToMainMenuButtonPressed);
    }
};

} // namespace game
