#pragma once
// AudioSource: plays a clip, once or looped, at a volume and pitch, through a mixer group.
// Sound is heard through the audio module; without one (or without a device) sources keep
// their state and timing all the same, silently.

#include "AudioClip.h"
#include "AudioMixer.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace engine {

class AudioSource : public Component {
    SD_COMPONENT(AudioSource, Component)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    AudioClipRef clip;
    SD_PROPERTY(bool, loop) = false;
    /// 0..1.
    SD_PROPERTY(float, volume) = 1.0f;
    /// Playback speed: 2 is an octave up and twice as fast.
    SD_PROPERTY(float, pitch) = 1.0f;
    SD_PROPERTY(bool, mute) = false;
    SD_PROPERTY(bool, playOnAwake) = true;
    /// 0: heard the same everywhere (the only kind the mixer makes now).
    SD_PROPERTY(float, spatialBlend) = 0.0f;
    AudioMixerGroupRef outputAudioMixerGroup;

    /// From the start (again, if it was playing).
    void play();
    void stop();
    void pause();
    void unPause();
    /// Playing now: started, not stopped or paused, and not past the end of a clip played once.
    bool isPlaying() const;
    /// Seconds into the clip.
    double time() const;
    /// Plays a clip over whatever this source plays, to its end, at this source's settings.
    void playOneShot(AudioClipRef oneShot, float volumeScale = 1.0f);

    void awake() override;
    void onDisable() override { stop(); }

    /// Raised by every play(), so the mixer knows to start the sound again.
    std::uint64_t playCount() const { return m_playCount; }

private:
    double now() const;
    bool m_isStarted = false;
    bool m_isPaused = false;
    double m_startedAt = 0.0;
    double m_pausedAt = 0.0;
    std::uint64_t m_playCount = 0;
};

} // namespace engine
