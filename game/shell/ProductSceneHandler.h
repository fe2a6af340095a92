#pragma once
// The product screen's way back: to the scene its opener stored.

#include "engine/core/Component.h"

namespace game {

class ProductSceneHandler : public engine::Behaviour {
    SD_COMPONENT(ProductSceneHandler, engine::Behaviour)

public:
    void StoreBackPressed();

    static void bindMethods(engine::MethodTable& t) { t.bind("StoreBackPressed", &ProductSceneHandler::StoreBackPressed); }
};

} // namespace game
