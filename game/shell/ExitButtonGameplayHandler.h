#pragma once
// The leave-level dialogue of the gameplay scene: the game runs at a hundredth of its speed while
// it is open; "no" closes it, "yes" goes to the main menu through the loading screen.

#include "engine/core/Component.h"

#include <string>

namespace game {

class ExitButtonGameplayHandler : public engine::Behaviour {
    SD_COMPONENT(ExitButtonGameplayHandler, engine::Behaviour)

public:
    static constexpr float kDialogueTimeScale = 0.01f;

    /// Taken from the gameplay settings when the dialogue opens.
    SD_PROPERTY(std::string, GameplayExitSceneName);

    void start() override;
    void onDestroy() override;
    void ExitGameplayNoPressed();
    void ExitGameplayYesPressed();

    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
