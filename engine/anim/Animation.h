#pragma once
// Animation: plays its clip from the start each time it is enabled, and stops when disabled
// (the object keeps the pose it had). A clip played once ends on its last pose.

#include "AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

class Animation : public Behaviour {
    SD_COMPONENT(Animation, Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    AnimationClipRef clip;
    SD_PROPERTY(float, speed) = 1.0f;
    /// Real time instead of game time (menus that move while the game is paused).
    SD_PROPERTY(bool, usesUnscaledTime) = false;

    /// Restarts the clip.
    void play();
    void stop() { m_isPlaying = false; }
    bool isPlaying() const { return m_isPlaying; }
    float playTime() const { return m_time; }

    void onEnable() override { play(); }
    void onDisable() override { stop(); }
    void update() override;

private:
    float m_time = 0.0f;
    bool m_isPlaying = false;
};

} // namespace engine
