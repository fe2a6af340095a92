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
    SD_PROPERTY(engine::Ref<engine::Button>, Target, required);

    void update() override;

    SD_PROPERTY_TABLE_IN_SOURCE;
};

} // namespace game
