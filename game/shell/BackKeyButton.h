#pragma once
// The back key of a screen whose way back is a button: with nothing on top taking the key, the
// key presses that button, as a tap on it would.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

class BackKeyButton : public engine::Behaviour {
    SD_COMPONENT(BackKeyButton, engine::Behaviour)

public:
    engine::Ref<engine::Button> Target;

    void update() override;

    static void bindProperties(engine::PropertyTable& t);
};

} // namespace game
