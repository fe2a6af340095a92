#pragma once
// VoiceMixer: the voices being played and the mix of them. It is told what the frame did to the
// voices as a list of changes, in the order they happened, and makes the sound from what it was
// told, so it can run wherever the mix is wanted: on the audio device's thread, on a thread that
// writes the mix to a file, or in the caller's own frame.

#include "AudioClip.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

/// One thing the frame did to a voice (or to the whole mix), handed to the mixer in order.
struct VoiceChange {
    enum class Kind : std::uint8_t {
        Start,   ///< a new voice `voice` from the clip's start
        Set,     ///< the voice's gain, pitch and loop (and its clip, with `hasClip`)
        SetGain, ///< only the gain
        Stop,    ///< the voice goes
        Tidy,    ///< the voices played to their end go, unless kept (see `isKept`)
        Hold,    ///< `isKept` true: silent and held where it is; false: moves on again
        Mix,     ///< the next `frames` frames of sound are due (only the file writer uses it)
    };
    Kind kind = Kind::Tidy;
    /// Start: the voice stays when played to its end, until stopped (a source's or a module's
    /// loop); a one-shot goes by itself. Hold: held or not.
    bool isKept = false;
    bool loop = false;
    bool hasClip = false;
    std::uint32_t frames = 0;
    std::uint64_t voice = 0;
    float gain = 0.0f;
    float pitch = 1.0f;
    AudioClipRef clip;
};

class VoiceMixer {
public:
    /// A clip being played: where in it, how loud and how fast.
    struct Voice {
        AudioClipRef clip;
        double position = 0.0;
        float gain = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool isDone = false;
        bool isKept = false;
    };

    explicit VoiceMixer(int sampleRate);

    /// Anything but Mix, which the caller handles by asking for mixMono.
    void apply(const VoiceChange& change);
    /// The limited mono mix of the next `frames` frames (valid until the next call); the voices
    /// move on by as much. Heard the same left and right.
    const float* mixMono(std::size_t frames);
    std::size_t voiceCount() const { return m_voices.size(); }

private:
    int m_sampleRate;
    // The voices are summed in the map's own order: a file written from the same changes is the
    // same to the byte, so the map must be told its changes in the order they happened.
    std::unordered_map<std::uint64_t, Voice> m_voices;
    bool m_isHeld = false;
    // A voice reached its end in the mix since the voices were last tidied.
    bool m_hasDoneVoices = false;
    // Kept between calls so the mix allocates nothing once warmed up.
    std::vector<float> m_mono;
};

} // namespace engine
