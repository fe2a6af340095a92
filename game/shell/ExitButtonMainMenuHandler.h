#pragma once
// The quit dialogue of the main menu: the game runs at a hundredth of its speed while it is open;
// "no" closes it, "yes" quits.

#include "engine/core/Component.h"

namespace game {

class ExitButtonMainMenuHandler : public engine::Behaviour {
    SD_COMPONENT(ExitButtonMainMenuHandler, engine::Behaviour)

public:
    static constexpr float kDialogueTimeScale = 0.01f;

    void start() override;
    void onDestroy() override;
    void ExitGameplayNoPressed();
    void ExitGameplayYesPressed();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
