#pragma once
// StuntCamChange: a trigger zone over a big jump that cuts from the driving camera to a fixed
// track-side stunt camera when the player's vehicle enters. The cut lasts until the level is
// played again.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Collider;
}

namespace game {

class StuntCamChange : public engine::Behaviour {
    SD_COMPONENT(StuntCamChange, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<engine::GameObject>, Vehicle_Cam);
    SD_PROPERTY(engine::Ref<engine::GameObject>, Stunt_Cam);

    void onTriggerEnter(engine::Collider& other) override;
    void ChangeCam();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
