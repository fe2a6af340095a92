#pragma once
// A full-screen cover that a button or an animation event hides.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class BlackOutHandler : public engine::Behaviour {
    SD_COMPONENT(BlackOutHandler, engine::Behaviour)

public:
    void HideBO() { gameObject().setActive(false); }

    static void bindMethods(engine::MethodTable& t) { t.bind("HideBO", &BlackOutHandler::HideBO); }
};

} // namespace game
