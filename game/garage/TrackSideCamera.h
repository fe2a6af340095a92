#pragma once
// A camera standing by the track that turns to keep the vehicle in play in view (the stunt
// camera over a jump).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class TrackSideCamera : public engine::Behaviour {
    SD_COMPONENT(TrackSideCamera, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<engine::GameObject>, target);

    void lateUpdate() override;
};

} // namespace game
