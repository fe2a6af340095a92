#pragma once
// Turns the sky slowly about the vertical axis; the angle grows without wrapping. The angle
// follows from the game clock and is handed to the sky for the frames that are drawn.

#include "engine/core/Component.h"

namespace game {

class SkyboxRotation : public engine::Behaviour {
    SD_COMPONENT(SkyboxRotation, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(float, RotationSpeed) = 1.0f; ///< degrees per second
    SD_PROPERTY(float, StartingRotation) = 0.0f;

    void start() override;
    void lateUpdate() override;

    /// The angle now: the sky's at start, turned at RotationSpeed since (a change of speed turns
    /// on from the angle reached).
    double angle() const;

private:
    double m_since = 0.0;       ///< game time the angle below was reached
    double m_angleSince = 0.0;
    float m_speedSince = 0.0f;
};

} // namespace game
