#include "AudioSystem.h"

#include "AudioListener.h"
#include "AudioSource.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

AudioSystem::AudioSystem(Engine& engine, AudioOptions options) : m_engine(engine), m_options(std::move(options)) {
    if (!m_options.captureFile.empty()) {
        if (m_capture.open(m_options.captureFile, m_options.sampleRate))
            Debug::log("Audio: writing the mix to '", m_options.captureFile, "'");
        else {
            m_isCaptureLost = true;
            Debug::logWarning("Audio: cannot write the mix to '", m_options.captureFile, "'; the run goes on without it");
        }
    }
    if (!m_options.useDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::logWarning("Audio: no audio driver (", SDL_GetError(), "); the game runs silent");
        return;
    }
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
        return;
    }
    Debug::log("Audio: ", SDL_GetCurrentAudioDriver(), " at ", have.freq, " Hz");
    SDL_PauseAudioDevice(m_device, 0);
}

AudioSystem::~AudioSystem() {
    if (m_device) {
        // Closing waits for the audio thread to leave the callback.
        SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    finishCapture();
}

bool AudioSystem::finishCapture() {
    if (!m_capture.isOpen()) return !m_isCaptureLost;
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
    if (!m_capture.isOpen()) return;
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
    const auto frames = static_cast<int>(due - m_capturedFrames);
    m_captureBuffer.resize(static_cast<std::size_t>(frames) * 2);
    mix(m_captureBuffer.data(), frames);
    m_capture.write(m_captureBuffer.data(), static_cast<std::size_t>(frames));
    m_capturedFrames = due;
}

void AudioSystem::callback(void* self, std::uint8_t* stream, int bytes) {
    auto& audio = *static_cast<AudioSystem*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    audio.mix(out, frames);
    if (audio.m_capture.isOpen()) {
        std::lock_guard lock(audio.m_captureMutex);
        audio.m_capturePending.insert(audio.m_capturePending.end(), out, out + static_cast<std::ptrdiff_t>(frames) * 2);
    }
}

std::size_t AudioSystem::voiceCount() const {
    std::lock_guard lock(m_mutex);
    return m_voices.size();
}

void AudioSystem::mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    std::lock_guard lock(m_mutex);
    if (m_isHeld) return;
    for (auto& [id, v] : m_voices) {
        if (v.isDone || !v.clip || v.clip->samples().empty()) continue;
        const std::vector<float>& samples = v.clip->samples();
        const double count = static_cast<double>(samples.size());
        const double step = static_cast<double>(v.pitch) * v.clip->sampleRate() / m_options.sampleRate;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= count) {
                if (!v.loop || step <= 0.0) {
                    v.isDone = true;
                    break;
                }
                v.position = std::fmod(v.position, count);
            }
            // Linear between neighbouring samples; a looped clip wraps to its start.
            const auto at = static_cast<std::size_t>(v.position);
            const double frac = v.position - static_cast<double>(at);
            const std::size_t next = at + 1 < samples.size() ? at + 1 : (v.loop ? 0 : at);
            const float s = static_cast<float>(samples[at] * (1.0 - frac) + samples[next] * frac) * v.gain;
            out[2 * i] += s;
            out[2 * i + 1] += s;
            v.position += step;
        }
    }
    // Up to the knee the mix passes as it is; above it peaks are rounded off towards full scale
    // instead of being cut flat, so a crash over the engine and the music does not crackle.
    constexpr float kKnee = 0.9f, kHeadroom = 1.0f - kKnee;
    for (int i = 0; i < frames * 2; ++i) {
        const float over = std::fabs(out[i]) - kKnee;
        if (over > 0.0f) out[i] = std::copysign(kKnee + kHeadroom * over / (over + kHeadroom), out[i]);
    }
}

float AudioSystem::gainOf(const AudioSource& source) const {
    if (source.mute) return 0.0f;
    const float group = source.outputAudioMixerGroup ? source.outputAudioMixerGroup->gain() : 1.0f;
    return std::clamp(source.volume, 0.0f, 1.0f) * group * AudioListener::volume();
}

void AudioSystem::playOneShot(const AudioSource& source, AudioClipRef clip, float volumeScale) {
    Voice v;
    v.clip = std::move(clip);
    v.gain = gainOf(source) * std::max(0.0f, volumeScale);
    v.pitch = std::max(0.0f, source.pitch);
    std::lock_guard lock(m_mutex);
    m_voices.emplace(m_nextVoice++, std::move(v));
}

std::uint64_t AudioSystem::playLoop(AudioClipRef clip, float gain) {
    Voice v;
    v.clip = std::move(clip);
    v.gain = std::max(0.0f, gain);
    v.loop = true;
    std::lock_guard lock(m_mutex);
    const std::uint64_t id = m_nextVoice++;
    m_voices.emplace(id, std::move(v));
    m_moduleLoops.push_back(id);
    return id;
}

void AudioSystem::playOnce(AudioClipRef clip, float gain) {
    Voice v;
    v.clip = std::move(clip);
    v.gain = std::max(0.0f, gain);
    std::lock_guard lock(m_mutex);
    m_voices.emplace(m_nextVoice++, std::move(v));
}

void AudioSystem::setLoopGain(std::uint64_t loop, float gain) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_voices.find(loop); it != m_voices.end()) it->second.gain = std::max(0.0f, gain);
}

void AudioSystem::stopLoop(std::uint64_t loop) {
    std::lock_guard lock(m_mutex);
    m_voices.erase(loop);
    std::erase(m_moduleLoops, loop);
}

void AudioSystem::endFrame() {
    if (const bool held = !m_engine.application().isFocused(); held != m_isHeld) {
        std::lock_guard lock(m_mutex);
        m_isHeld = held;
    }
    // The sources playing now, from the live ones the engine told us of.
    std::unordered_map<std::uint64_t, const AudioSource*> playing;
    for (const AudioSource* s : m_liveSources.unordered())
        if (s->isPlaying()) playing.emplace(s->instanceId(), s);

    updateVoices(playing);
    captureFrame();
}

void AudioSystem::updateVoices(const std::unordered_map<std::uint64_t, const AudioSource*>& playing) {
    std::lock_guard lock(m_mutex);
    for (auto it = m_sources.begin(); it != m_sources.end();) {
        if (!playing.contains(it->first)) {
            m_voices.erase(it->second.voice);
            it = m_sources.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [id, source] : playing) {
        Tracked& tracked = m_sources[id];
        if (tracked.voice == 0 || tracked.playCount != source->playCount()) {
            // Started, or started again: a fresh voice from the beginning.
            m_voices.erase(tracked.voice);
            tracked.voice = m_nextVoice++;
            tracked.playCount = source->playCount();
            m_voices[tracked.voice] = Voice{source->clip, 0.0, 0.0f, 1.0f, false, false};
        }
        Voice& v = m_voices[tracked.voice];
        v.clip = source->clip;
        v.gain = gainOf(*source);
        v.pitch = std::max(0.0f, source->pitch);
        v.loop = source->loop;
    }
    std::erase_if(m_voices, [this](const auto& entry) {
        if (!entry.second.isDone) return false;
        for (const auto& [id, tracked] : m_sources)
            if (tracked.voice == entry.first) return false;
        return std::find(m_moduleLoops.begin(), m_moduleLoops.end(), entry.first) == m_moduleLoops.end();
    });
}

void AudioSystem::componentDestroyed(Component& component) {
    if (!component.as<AudioSource>()) return;
    std::lock_guard lock(m_mutex);
    if (auto it = m_sources.find(component.instanceId()); it != m_sources.end()) {
        m_voices.erase(it->second.voice);
        m_sources.erase(it);
    }
}

} // namespace engine
