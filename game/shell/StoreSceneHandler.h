#pragma once
// The store and the product screen do not know who opened them: the opener stores a return
// scene, and their back button goes there.

#include "engine/core/Component.h"

namespace game {

class StoreSceneHandler : public engine::Behaviour {
    SD_COMPONENT(StoreSceneHandler, engine::Behaviour)

public:
    void StoreBackPressed();

    static void bindMethods(engine::MethodTable& t) { t.bind("StoreBackPressed", &StoreSceneHandler::StoreBackPressed); }
};

} // namespace game
