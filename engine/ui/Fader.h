#pragma once
// Fader: fades its object's canvas group. While fading in it raises the group's opacity each
// frame, while fading out it lowers it, at `speed` opacity per second of real time (so a pause
// screen behind a slowed game still fades at full speed). A group that fades out to nothing stops
// taking clicks (an invisible cover must not swallow them); fading in from nothing takes them again.

#include "CanvasGroup.h"
#include "engine/core/Component.h"

namespace engine {

class Fader : public Behaviour {
    SD_COMPONENT(Fader, Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(bool, isFadingIn) = false;
    SD_PROPERTY(bool, isFadingOut) = false;
    /// Opacity per second.
    SD_PROPERTY(float, speed) = 2.0f;

    /// Starts fading in (and stops fading out).
    void fadeIn();
    /// Starts fading out (and stops fading in).
    void fadeOut();
    /// The canvas group on this object (one is added when missing).
    CanvasGroup& group();

    void awake() override { group(); }
    void update() override;
};

} // namespace engine
