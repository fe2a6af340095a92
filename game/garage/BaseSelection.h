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
    SD_PROPERTY_TABLE_IN_SOURCE;

    using ObjectRef = engine::Ref<engine::GameObject>;

    SD_PROPERTY(ObjectRef, EnvironmentScreen);
    SD_PROPERTY(ObjectRef, BaseCity);
    SD_PROPERTY(ObjectRef, BaseTrack);
    SD_PROPERTY(ObjectRef, BaseForest);
    SD_PROPERTY(ObjectRef, Base_Hilly);
    SD_PROPERTY(ObjectRef, Base_Site);
    SD_PROPERTY(ObjectRef, MovingTrucks);
    SD_PROPERTY(std::int32_t, selectedBase) = 0;

    void start() override;
    void EnvButtonClicked();
    void baseSelection(int baseSelection);

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
