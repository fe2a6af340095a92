#include "AudioSystem.h"

#include "AudioListener.h"
#include "AudioSource.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>

namespace engine {

namespace {

// The browser build has no threads: there the headless capture is mixed in the frame.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif

// The writer thread looks for work this often by itself, so a frame never pays for waking it;
// only a backlog this long (frames of sound) wakes it at once.
constexpr auto kWriterNap = std::chrono::milliseconds(2);
constexpr std::size_t kWakeWriterAt = 256;
// Changes waiting for a device's callback beyond this many (half a minute of play) are applied
// on the frame's thread.
constexpr std::size_t kMostHandedOver = 16384;

} // namespace

AudioSystem::AudioSystem(Engine& engine, AudioOptions options)
    : m_engine(engine), m_options(std::move(options)), m_mixer(m_options.sampleRate) {
    if (!m_options.captureFile.empty()) {
        if (m_capture.open(m_options.captureFile, m_options.sampleRate)) {
            m_isCapturing = true;
            Debug::log("Audio: writing the mix to '", m_options.captureFile, "'");
        } else {
            m_isCaptureLost = true;
            Debug::logWarning("Audio: cannot write the mix to '", m_options.captureFile, "'; the run goes on without it");
        }
    }
    if (m_options.useDevice) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Debug::logWarning("Audio: no audio driver (", SDL_GetError(), "); the game runs silent");
        } else {
            SDL_AudioSpec want{};
            want.freq = m_options.sampleRate;
            want.format = AUDIO_F32SYS;
            want.channels = 2;
            want.samples = 1024;
            want.callback = &AudioSystem::callback;
            want.userdata = this;
            SDL_AudioSpec have{};
            m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (m_device == 0) {
                Debug::logWarning("Audio: no output device (", SDL_GetError(), "); the game runs silent");
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            } else {
                Debug::log("Audio: ", SDL_GetCurrentAudioDriver(), " at ", have.freq, " Hz");
                SDL_PauseAudioDevice(m_device, 0);
            }
        }
    }
    if (kHasThreads && m_isCapturing && m_device == 0) m_writer = std::thread([this] { writerLoop(); });
}

AudioSystem::~AudioSystem() {
    if (m_device) {
        // Closing waits for the audio thread to leave the callback.
        SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    finishCapture();
}

void AudioSystem::writerLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wakeWriter.wait_for(lock, kWriterNap, [this] { return !m_handedOver.empty() || m_isWriterStopping; });
        if (m_handedOver.empty() && m_isWriterStopping) return;
        lock.unlock();
        {
            std::lock_guard mixerLock(m_mixerMutex);
            consumeHandedOver();
        }
        lock.lock();
    }
}

bool AudioSystem::finishCapture() {
    if (!m_isCapturing) return !m_isCaptureLost;
    if (m_writer.joinable()) {
        handOver();
        {
            std::lock_guard lock(m_mutex);
            m_isWriterStopping = true;
        }
        m_wakeWriter.notify_one();
        m_writer.join(); // it leaves once everything handed over is written
    }
    m_isCapturing = false;
    {
        std::lock_guard lock(m_captureMutex);
        m_capture.write(m_capturePending.data(), m_capturePending.size() / 2);
        m_capturePending.clear();
    }
    const std::uint64_t frames = m_capture.framesWritten();
    if (!m_capture.close()) {
        m_isCaptureLost = true;
        Debug::logWarning("Audio: the mix could not be written whole to '", m_capture.path(), "'");
        return false;
    }
    Debug::log("Audio: wrote ", static_cast<double>(frames) / m_options.sampleRate, " s of the mix to '",
               m_capture.path(), "'");
    return true;
}

void AudioSystem::captureFrame() {
    if (!m_isCapturing) return;
    if (m_device) {
        // The callback's sound, written here so the audio thread never waits on a file.
        std::vector<float> played;
        {
            std::lock_guard lock(m_captureMutex);
            played.swap(m_capturePending);
        }
        m_capture.write(played.data(), played.size() / 2);
        return;
    }
    // Whole frames of sound up to the game clock's time; the part of a frame left over waits
    // for the next, so no rounding builds up over a run.
    m_capturedSeconds += m_engine.time().unscaledDeltaTime();
    const auto due = static_cast<std::uint64_t>(std::llround(m_capturedSeconds * m_options.sampleRate));
    if (due <= m_capturedFrames) return;
    VoiceChange mix;
    mix.kind = VoiceChange::Kind::Mix;
    mix.frames = static_cast<std::uint32_t>(due - m_capturedFrames);
    tell(std::move(mix));
    m_capturedFrames = due;
}

void AudioSystem::handOver() {
    if (m_changes.empty()) return;
    const auto mixes = static_cast<std::size_t>(std::count_if(
        m_changes.begin(), m_changes.end(), [](const VoiceChange& c) { return c.kind == VoiceChange::Kind::Mix; }));
    bool isWriterBehind = false;
    bool isBacklogged = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_handedOver.empty()) {
            // The emptied list goes back to be filled again: nothing is allocated once warm.
            m_handedOver.swap(m_changes);
        } else {
            m_handedOver.insert(m_handedOver.end(), std::make_move_iterator(m_changes.begin()),
                                std::make_move_iterator(m_changes.end()));
        }
        m_mixesHandedOver += mixes;
        isWriterBehind = m_mixesHandedOver >= kWakeWriterAt;
        isBacklogged = m_handedOver.size() >= kMostHandedOver;
    }
    m_changes.clear();
    if (m_writer.joinable()) {
        if (isWriterBehind) m_wakeWriter.notify_one();
        return;
    }
    // The callback takes them; should it stop coming (a stalled sound server), they are applied
    // here rather than piling up.
    if (m_device && !isBacklogged) return;
    std::lock_guard mixerLock(m_mixerMutex);
    consumeHandedOver();
}

void AudioSystem::consumeHandedOver() {
    {
        std::lock_guard lock(m_mutex);
        m_applying.swap(m_handedOver);
        m_mixesHandedOver = 0;
    }
    for (const VoiceChange& change : m_applying) {
        if (change.kind != VoiceChange::Kind::Mix) {
            m_mixer.apply(change);
            continue;
        }
        // Straight from the mono mix into the file's samples, without a stereo copy between.
        const float* mono = m_mixer.mixMono(change.frames);
        if (m_capture.isOpen()) m_capture.writeMono(mono, change.frames);
    }
    m_applying.clear();
}

void AudioSystem::callback(void* self, std::uint8_t* stream, int bytes) {
    auto& audio = *static_cast<AudioSystem*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const auto frames = static_cast<std::size_t>(std::max(0, bytes / static_cast<int>(2 * sizeof(float))));
    {
        std::lock_guard mixerLock(audio.m_mixerMutex);
        audio.consumeHandedOver();
        const float* mono = audio.m_mixer.mixMono(frames);
        for (std::size_t i = 0; i < frames; ++i) out[2 * i] = out[2 * i + 1] = mono[i];
    }
    if (audio.m_isCapturing) {
        std::lock_guard lock(audio.m_captureMutex);
        audio.m_capturePending.insert(audio.m_capturePending.end(), out, out + static_cast<std::ptrdiff_t>(frames) * 2);
    }
}

std::size_t AudioSystem::voiceCount() {
    handOver();
    std::lock_guard mixerLock(m_mixerMutex);
    consumeHandedOver();
    return m_mixer.voiceCount();
}

void AudioSystem::mix(float* out, int frames) {
    const auto n = static_cast<std::size_t>(std::max(0, frames));
    handOver();
    std::lock_guard mixerLock(m_mixerMutex);
    consumeHandedOver();
    const float* mono = m_mixer.mixMono(n);
    for (std::size_t i = 0; i < n; ++i) out[2 * i] = out[2 * i + 1] = mono[i];
}

float AudioSystem::gainOf(const AudioSource& source) const {
    if (source.mute) return 0.0f;
    const float group = source.outputAudioMixerGroup ? source.outputAudioMixerGroup->gain() : 1.0f;
    return std::clamp(source.volume, 0.0f, 1.0f) * group * AudioListener::volume();
}

void AudioSystem::playOneShot(const AudioSource& source, AudioClipRef clip, float volumeScale) {
    if (!isHeard()) return; // it would never be mixed, so never end
    VoiceChange start = startOf(std::move(clip), gainOf(source) * std::max(0.0f, volumeScale));
    start.pitch = std::max(0.0f, source.pitch);
    tell(std::move(start));
}

std::uint64_t AudioSystem::playLoop(AudioClipRef clip, float gain) {
    VoiceChange start = startOf(std::move(clip), std::max(0.0f, gain));
    start.loop = true;
    start.isKept = true;
    const std::uint64_t id = start.voice;
    tell(std::move(start));
    return id;
}

void AudioSystem::playOnce(AudioClipRef clip, float gain) {
    if (!isHeard()) return;
    tell(startOf(std::move(clip), std::max(0.0f, gain)));
}

void AudioSystem::setLoopGain(std::uint64_t loop, float gain) {
    VoiceChange set;
    set.kind = VoiceChange::Kind::SetGain;
    set.voice = loop;
    set.gain = std::max(0.0f, gain);
    tell(std::move(set));
}

void AudioSystem::stopLoop(std::uint64_t loop) {
    VoiceChange stop;
    stop.kind = VoiceChange::Kind::Stop;
    stop.voice = loop;
    tell(std::move(stop));
}

void AudioSystem::endFrame() {
    if (const bool held = !m_engine.application().isFocused(); held != m_isHeld) {
        m_isHeld = held;
        VoiceChange hold;
        hold.kind = VoiceChange::Kind::Hold;
        hold.isKept = held;
        tell(std::move(hold));
    }
    // With no one to hear them the sources keep their own state and timing; nothing here but
    // what a module told (its loops are kept, as with a listener).
    if (isHeard()) {
        // The sources playing now, from the live ones the engine told us of, by id.
        m_playing.clear();
        for (const AudioSource* s : m_liveSources.unordered())
            if (s->isPlaying()) m_playing.push_back(s);
        std::sort(m_playing.begin(), m_playing.end(),
                  [](const AudioSource* x, const AudioSource* y) { return x->instanceId() < y->instanceId(); });
        updateVoices();
        captureFrame();
    }
    handOver();
}

void AudioSystem::updateVoices() {
    const auto isPlaying = [this](std::uint64_t id) {
        auto it = std::lower_bound(m_playing.begin(), m_playing.end(), id,
                                   [](const AudioSource* s, std::uint64_t key) { return s->instanceId() < key; });
        return it != m_playing.end() && (*it)->instanceId() == id;
    };
    for (auto it = m_sources.begin(); it != m_sources.end();) {
        if (!isPlaying(it->first)) {
            VoiceChange stop;
            stop.kind = VoiceChange::Kind::Stop;
            stop.voice = it->second.voice;
            tell(std::move(stop));
            it = m_sources.erase(it);
        } else {
            ++it;
        }
    }
    for (const AudioSource* source : m_playing) {
        Tracked& tracked = m_sources[source->instanceId()];
        const float gain = gainOf(*source);
        const float pitch = std::max(0.0f, source->pitch);
        if (tracked.voice == 0 || tracked.playCount != source->playCount()) {
            // Started, or started again: a fresh voice from the beginning.
            if (tracked.voice != 0) {
                VoiceChange stop;
                stop.kind = VoiceChange::Kind::Stop;
                stop.voice = tracked.voice;
                tell(std::move(stop));
            }
            prepare(source->clip);
            tracked = Tracked{source->playCount(), m_nextVoice++, source->clip, gain, pitch, source->loop};
            VoiceChange start;
            start.kind = VoiceChange::Kind::Start;
            start.voice = tracked.voice;
            start.clip = source->clip;
            start.gain = gain;
            start.pitch = pitch;
            start.loop = source->loop;
            start.isKept = true;
            tell(std::move(start));
            continue;
        }
        const bool isNewClip = tracked.clip != source->clip;
        if (!isNewClip && tracked.gain == gain && tracked.pitch == pitch && tracked.loop == source->loop) continue;
        VoiceChange set;
        set.kind = VoiceChange::Kind::Set;
        set.voice = tracked.voice;
        set.gain = tracked.gain = gain;
        set.pitch = tracked.pitch = pitch;
        set.loop = tracked.loop = source->loop;
        if (isNewClip) {
            prepare(source->clip);
            set.hasClip = true;
            set.clip = tracked.clip = source->clip;
        }
        tell(std::move(set));
    }
    // Voices played to their end go, unless a source or a module still holds them (they are
    // dropped with it).
    VoiceChange tidy;
    tidy.kind = VoiceChange::Kind::Tidy;
    tell(std::move(tidy));
}

void AudioSystem::componentLive(Component& component, bool isLive) {
    m_liveSources.track(component, isLive);
    // A scene's sounds are made as it is built, not in the middle of play.
    if (isLive)
        if (const auto* source = component.as<AudioSource>()) prepare(source->clip);
}

void AudioSystem::componentDestroyed(Component& component) {
    if (!component.as<AudioSource>()) return;
    if (auto it = m_sources.find(component.instanceId()); it != m_sources.end()) {
        VoiceChange stop;
        stop.kind = VoiceChange::Kind::Stop;
        stop.voice = it->second.voice;
        tell(std::move(stop));
        m_sources.erase(it);
    }
}

} // namespace engine
