#pragma once
// The in-game environment screen: which of the five base worlds surrounds the track. Opened from
// the pause screen; choosing a base closes it and resumes the game.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstdint>

namespace game {

class BaseSelection : public engine::Behaviour {
    SD_COMPONENT(BaseSelection, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t);

    using ObjectRef = engine::Ref<engine::GameObject>;

    ObjectRef EnvironmentScreen;
    ObjectRef BaseCity;
    ObjectRef BaseTrack;
    ObjectRef BaseForest;
    ObjectRef Base_Hilly;
    ObjectRef Base_Site;
    ObjectRef MovingTrucks;
    std::int32_t selectedBase = 0;

    void start() override;
    void EnvButtonClicked();
    void baseSelection(int baseSelection);

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
