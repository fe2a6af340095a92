#pragma once
// A camera standing by the track that turns to keep the vehicle in play in view (the stunt
// camera over a jump). A shot shows the car large enough or not at all: once the car would stand
// less than `leastHeight` of the picture's height (it drove off the side, away from the shot),
// the camera hands the picture back to `handBackTo` (the driving camera) and goes off.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class TrackSideCamera : public engine::Behaviour {
    SD_COMPONENT(TrackSideCamera, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<engine::GameObject>, target);
    /// None: the shot stays however small the car gets.
    SD_PROPERTY(engine::Ref<engine::GameObject>, handBackTo);
    SD_PROPERTY(float, leastHeight) = 0.08f;

    void lateUpdate() override;

    /// How much of the picture's height the target's drawn parts span through this camera; 0
    /// when any of them is behind it.
    float targetHeightInPicture() const;
};

} // namespace game
