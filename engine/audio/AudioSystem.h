#pragma once
// AudioSystem: the engine module that turns playing audio sources into sound. At the end of
// every frame it hands the mixer the sources now playing, with their gain (volume × mixer
// groups × the global volume) and pitch; the mixer runs on SDL's audio thread. Without an
// output device it is silent and everything else works the same (one log line says so).

#include "AudioClip.h"
#include "AudioSource.h"
#include "WavWriter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioSource;

struct AudioOptions {
    /// Off: never open a device (tests, servers).
    bool useDevice = true;
    int sampleRate = 48000;
    /// Also write the mix to this WAV file (16-bit stereo). With a device it is what the device
    /// played; without one the mix is made on the game clock at the end of each frame, a frame's
    /// length of sound at a time, so a run with the same inputs writes the same file.
    std::string captureFile{};
    /// The caller mixes with AudioSystem::mix (tests, tools): the voices are kept up to date
    /// without a device or a file. A module with none of the three is heard by no one and keeps
    /// nothing from frame to frame (a headless run without --audio-out).
    bool mixesOnCall = false;
};

class AudioSystem : public EngineModule {
public:
    explicit AudioSystem(Engine& engine, AudioOptions options = {});
    ~AudioSystem() override;

    bool hasDevice() const { return m_device != 0; }
    /// Something takes the mix: a device, a capture file or a caller of mix().
    bool isHeard() const { return m_device != 0 || m_capture.isOpen() || m_options.mixesOnCall; }

    /// Fills `frames` stereo frames (interleaved left, right) with the current mix and moves
    /// the sounds on, as the device does; for tests and tools without a device.
    void mix(float* out, int frames);
    int sampleRate() const { return m_options.sampleRate; }
    std::size_t voiceCount() const;

    void playOneShot(const AudioSource& source, AudioClipRef clip, float volumeScale);

    /// A looped clip played for a module rather than for a scene's source, so it lasts across
    /// scene loads (music). The gain is all of it: the module multiplies in the groups and the
    /// global volume itself. Ids are never 0.
    std::uint64_t playLoop(AudioClipRef clip, float gain);
    /// A clip played once to its end for a module (the interface's hover tick), at `gain`.
    void playOnce(AudioClipRef clip, float gain);
    void setLoopGain(std::uint64_t loop, float gain);
    void stopLoop(std::uint64_t loop);

    /// The mix is being written to AudioOptions::captureFile.
    bool isCapturing() const { return m_capture.isOpen(); }
    /// Writes what is still held back and closes the capture file (also done when the module
    /// goes); false, with a log line, when the file could not be written whole.
    bool finishCapture();

    /// Silent and held where it is (no sound moves on) while the window is not focused.
    bool isHeld() const { return m_isHeld; }

    void endFrame() override;
    void componentDestroyed(Component& component) override;
    void componentLive(Component& component, bool isLive) override { m_liveSources.track(component, isLive); }

    /// A clip being played: where in it, how loud and how fast.
    struct Voice {
        AudioClipRef clip;
        double position = 0.0;
        float gain = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool isDone = false;
    };

private:
    Engine& m_engine;
    ComponentRegistry<AudioSource> m_liveSources;
    struct Tracked {
        std::uint64_t playCount = 0;
        std::uint64_t voice = 0;
    };

    static void callback(void* self, std::uint8_t* stream, int bytes);
    void updateVoices();
    void captureFrame();
    /// The limited mono mix of the next `frames` frames into m_mono; m_mutex held.
    void mixMono(std::size_t frames);
    float gainOf(const AudioSource& source) const;

    AudioOptions m_options;
    std::uint32_t m_device = 0;
    mutable std::mutex m_mutex;
    std::unordered_map<std::uint64_t, Voice> m_voices;
    std::unordered_map<std::uint64_t, Tracked> m_sources;
    std::uint64_t m_nextVoice = 1;
    std::vector<std::uint64_t> m_moduleLoops;
    bool m_isHeld = false;
    // A voice reached its end in the mix since the voices were last tidied.
    bool m_hasDoneVoices = false;
    // Kept between calls so the mix and the frame allocate nothing once warmed up: the mono mix
    // of a block, and the sources playing this frame in the order of their ids.
    std::vector<float> m_mono;
    std::vector<const AudioSource*> m_playing;

    WavWriter m_capture;
    bool m_isCaptureLost = false; // asked for and not (wholly) written
    // With a device: what the callback played, waiting for the main thread to write it.
    std::mutex m_captureMutex;
    std::vector<float> m_capturePending;
    // Without one: game-clock seconds mixed so far, and the frames written for them.
    double m_capturedSeconds = 0.0;
    std::uint64_t m_capturedFrames = 0;
};

} // namespace engine
