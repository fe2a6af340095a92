#pragma once
// The in-game ramp screen: two pages of ramp buttons; a ramp button plays the level again on it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class RampSelectionGP : public engine::Behaviour {
    SD_COMPONENT(RampSelectionGP, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<engine::GameObject>, RampSelection);
    SD_PROPERTY(engine::Ref<engine::GameObject>, Button_1);
    SD_PROPERTY(engine::Ref<engine::GameObject>, Button_2);

    void rampSelection(int rampSelection);
    void BackClick();
    void NextClicked();
    void BackClicked();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
