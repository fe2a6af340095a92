#pragma once
// AudioSystem: the engine module that turns playing audio sources into sound. At the end of
// every frame it tells the mixer (VoiceMixer) what changed among the sources now playing: voices
// started and stopped, their gain (volume × mixer groups × the global volume) and pitch. The
// mixer runs on SDL's audio thread; headless with --audio-out, on a thread that writes the file.
// Without an output device it is silent and everything else works the same (one log line says so).

#include "AudioClip.h"
#include "AudioSource.h"
#include "VoiceMixer.h"
#include "WavWriter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioSource;

struct AudioOptions {
    /// Off: never open a device (tests, servers).
    bool useDevice = true;
    int sampleRate = 48000;
    /// Also write the mix to this WAV file (16-bit stereo). With a device it is what the device
    /// played; without one the mix is made on the game clock, a frame's length of sound for each
    /// frame from what that frame told the mixer, so a run with the same inputs writes the same
    /// file. It is mixed and written off the frame, on a thread of its own (where there are
    /// threads), and finished when the capture is.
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
    bool isHeard() const { return m_device != 0 || m_isCapturing || m_options.mixesOnCall; }

    /// Fills `frames` stereo frames (interleaved left, right) with the current mix and moves
    /// the sounds on, as the device does; for tests and tools without a device.
    void mix(float* out, int frames);
    int sampleRate() const { return m_options.sampleRate; }
    /// The voices the mixer holds once it has taken everything told so far (with a writer
    /// thread, waits for it to catch up).
    std::size_t voiceCount();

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
    bool isCapturing() const { return m_isCapturing; }
    /// Writes what is still held back and closes the capture file (also done when the module
    /// goes); false, with a log line, when the file could not be written whole.
    bool finishCapture();

    /// Silent and held where it is (no sound moves on) while the window is not focused.
    bool isHeld() const { return m_isHeld; }

    void endFrame() override;
    void componentDestroyed(Component& component) override;
    void componentLive(Component& component, bool isLive) override;

private:
    Engine& m_engine;
    ComponentRegistry<AudioSource> m_liveSources;
    // What the mixer was last told of a source's voice, so only a change is told.
    struct Tracked {
        std::uint64_t playCount = 0;
        std::uint64_t voice = 0;
        AudioClipRef clip;
        float gain = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
    };

    static void callback(void* self, std::uint8_t* stream, int bytes);
    void updateVoices();
    void captureFrame();
    void tell(VoiceChange change) { m_changes.push_back(std::move(change)); }
    /// A clip made when first heard is made here, with a device: never on its thread, where the
    /// time it takes would be a gap in the sound.
    void prepare(const AudioClipRef& clip) const {
        if (m_device != 0 && clip) clip->samples();
    }
    /// A new voice of its own for the clip, made ready to be heard.
    VoiceChange startOf(AudioClipRef clip, float gain) {
        prepare(clip);
        VoiceChange start;
        start.kind = VoiceChange::Kind::Start;
        start.voice = m_nextVoice++;
        start.clip = std::move(clip);
        start.gain = gain;
        return start;
    }
    /// Hands the frame's changes to whoever mixes; without a device or a writer thread they are
    /// mixed (and written) here and now.
    void handOver();
    /// Applies what was handed over, mixing and writing where it says Mix; m_mixerMutex held.
    void consumeHandedOver();
    void writerLoop();
    float gainOf(const AudioSource& source) const;

    AudioOptions m_options;
    std::uint32_t m_device = 0;
    std::unordered_map<std::uint64_t, Tracked> m_sources;
    std::uint64_t m_nextVoice = 1;
    bool m_isHeld = false;
    // The sources playing this frame in the order of their ids (kept: no allocation per frame).
    std::vector<const AudioSource*> m_playing;
    // This frame's changes so far (the main thread's own).
    std::vector<VoiceChange> m_changes;

    // The changes handed over and not yet mixed, under m_mutex; the mixer, the changes being
    // applied and (headless) the capture file under m_mixerMutex, which is always taken first.
    std::mutex m_mutex;
    std::vector<VoiceChange> m_handedOver;
    std::size_t m_mixesHandedOver = 0;
    std::mutex m_mixerMutex;
    VoiceMixer m_mixer;
    std::vector<VoiceChange> m_applying;

    WavWriter m_capture;
    // Read by the audio thread too.
    std::atomic<bool> m_isCapturing = false;
    bool m_isCaptureLost = false; // asked for and not (wholly) written
    // With a device: what the callback played, waiting for the main thread to write it.
    std::mutex m_captureMutex;
    std::vector<float> m_capturePending;
    // Without one: game-clock seconds mixed so far, and the frames handed over for them.
    double m_capturedSeconds = 0.0;
    std::uint64_t m_capturedFrames = 0;
    // Headless, the mix is made and written by a thread of its own, a frame's changes at a time,
    // so the frame does neither; it wakes now and then, or when much is waiting.
    std::thread m_writer;
    std::condition_variable m_wakeWriter;
    bool m_isWriterStopping = false;
};

} // namespace engine
