#pragma once
// NitroButton: the on-screen NITRO control for a player without a keyboard. While the pointer or
// a finger holds it down, the key Q is held, so everything that answers Q (the boost, the
// tutorial's nitro step) answers the button the same way; letting go releases Q.

#include "engine/core/Component.h"

namespace game {

class NitroButton : public engine::Behaviour {
    SD_COMPONENT(NitroButton, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t);

    void update() override;
    void onDisable() override;

private:
    void hold(bool isHeld);
    bool m_isHeld = false;
};

} // namespace game
