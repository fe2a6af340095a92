#include "AudioSystem.h"

#include "AudioListener.h"
#include "AudioSource.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

AudioSystem::AudioSystem(Engine& engine, AudioOptions options) : m_engine(engine), m_options(std::move(options)) {
    // Room for the device's blocks (1024 frames asked for) and a slow headless frame, so the audio
    // thread does not allocate.
    m_mono.reserve(4096);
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
    {
        // Straight from the mono mix into the file's samples, without a stereo copy between.
        std::lock_guard lock(m_mutex);
        mixMono(static_cast<std::size_t>(frames));
        m_capture.writeMono(m_mono.data(), static_cast<std::size_t>(frames));
    }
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

namespace {

// Adds `run` samples read from `from` at `startFraction`, `startFraction + step`, ... (linear
// between neighbours) into `into`. The clip and the mix never overlap.
void interpolateRun(const float* __restrict from, float* __restrict into, std::int32_t run, float startFraction,
                    float step, float gain) {
    for (std::int32_t k = 0; k < run; ++k) {
        const float q = startFraction + static_cast<float>(k) * step;
        const auto offset = static_cast<std::int32_t>(q);
        const float frac = q - static_cast<float>(offset);
        const float here = from[offset], next = from[offset + 1];
        into[k] += (here + (next - here) * frac) * gain;
    }
}

// Adds one voice into a mono buffer of `frames` samples and moves it on. Voices heard the same
// everywhere make the same sound left and right, so the mix is made once and doubled at the end.
void mixVoice(AudioSystem::Voice& v, float* mono, std::size_t frames, int outputRate, bool& isAnyDone) {
    if (v.isDone || !v.clip || v.clip->samples().empty()) return;
    const std::vector<float>& samples = v.clip->samples();
    const float* a = samples.data();
    const std::size_t count = samples.size();
    const double length = static_cast<double>(count);
    const double step = static_cast<double>(v.pitch) * v.clip->sampleRate() / outputRate;
    const auto finishOrWrap = [&] {
        if (v.position < length) return true;
        if (!v.loop || step <= 0.0) {
            v.isDone = isAnyDone = true;
            return false;
        }
        v.position = std::fmod(v.position, length);
        return true;
    };
    // Below half the last bit of a 16-bit sample a voice cannot be heard, whatever it plays.
    constexpr float kInaudible = 1.0f / 65536.0f;
    if (v.gain < kInaudible || step <= 0.0) {
        // Nothing to hear (a loop faded out, a stopped pitch): it only moves on.
        v.position += step * static_cast<double>(frames);
        finishOrWrap();
        return;
    }
    const float gain = v.gain;
    std::size_t i = 0;
    while (i < frames && finishOrWrap()) {
        if (step == 1.0 && v.position == std::floor(v.position)) {
            // A clip at the output's rate and pitch: whole samples, nothing to interpolate.
            const auto at = static_cast<std::size_t>(v.position);
            const std::size_t run = std::min(frames - i, count - at);
            for (std::size_t k = 0; k < run; ++k) mono[i + k] += a[at + k] * gain;
            i += run;
            v.position += static_cast<double>(run);
            continue;
        }
        // Linear between neighbouring samples. The run keeps clear of the last sample, whose
        // neighbour is the start of a loop (or itself), so it has no test in it; each position is
        // measured from the run's start in single precision (a few hundred samples at most, so
        // well within a thousandth of a sample), with no chain of additions to wait along.
        constexpr double kMargin = 0.01;
        const double room = length - 1.0 - kMargin - v.position;
        const std::size_t run = room > 0.0 ? std::min(frames - i, static_cast<std::size_t>(std::ceil(room / step))) : 0;
        const auto base = static_cast<std::size_t>(v.position);
        const auto startFraction = static_cast<float>(v.position - static_cast<double>(base));
        const auto stepf = static_cast<float>(step);
        interpolateRun(a + base, mono + i, static_cast<std::int32_t>(run), startFraction, stepf, gain);
        i += run;
        v.position += static_cast<double>(run) * step;
        if (i < frames && v.position < length) {
            // One sample near the end, where the neighbour may be the start again.
            const auto at = static_cast<std::size_t>(v.position);
            const auto frac = static_cast<float>(v.position - static_cast<double>(at));
            const float next = at + 1 < count ? a[at + 1] : v.loop ? a[0] : a[at];
            mono[i++] += (a[at] + (next - a[at]) * frac) * gain;
            v.position += step;
        }
    }
}

} // namespace

void AudioSystem::mixMono(std::size_t frames) {
    m_mono.assign(frames, 0.0f); // the buffer stays: no allocation once it has grown to a block
    if (m_isHeld) return;
    for (auto& [id, v] : m_voices) mixVoice(v, m_mono.data(), frames, m_options.sampleRate, m_hasDoneVoices);
    // Up to the knee the mix passes as it is; above it peaks are rounded off towards full scale
    // instead of being cut flat, so a crash over the engine and the music does not crackle.
    constexpr float kKnee = 0.9f, kHeadroom = 1.0f - kKnee;
    for (float& s : m_mono) {
        const float over = std::fabs(s) - kKnee;
        // Worked out for every sample and chosen after, so the loop has no branch.
        const float rounded = std::copysign(kKnee + kHeadroom * over / (std::fabs(over) + kHeadroom), s);
        s = over > 0.0f ? rounded : s;
    }
}

void AudioSystem::mix(float* out, int frames) {
    const auto n = static_cast<std::size_t>(std::max(0, frames));
    std::lock_guard lock(m_mutex);
    mixMono(n);
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = m_mono[i];
        out[2 * i + 1] = m_mono[i];
    }
}

float AudioSystem::gainOf(const AudioSource& source) const {
    if (source.mute) return 0.0f;
    const float group = source.outputAudioMixerGroup ? source.outputAudioMixerGroup->gain() : 1.0f;
    return std::clamp(source.volume, 0.0f, 1.0f) * group * AudioListener::volume();
}

void AudioSystem::playOneShot(const AudioSource& source, AudioClipRef clip, float volumeScale) {
    if (!isHeard()) return; // it would never be mixed, so never end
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
    if (!isHeard()) return;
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
    // With no one to hear them the sources keep their own state and timing; nothing here.
    if (!isHeard()) return;
    // The sources playing now, from the live ones the engine told us of, by id.
    m_playing.clear();
    for (const AudioSource* s : m_liveSources.unordered())
        if (s->isPlaying()) m_playing.push_back(s);
    std::sort(m_playing.begin(), m_playing.end(),
              [](const AudioSource* x, const AudioSource* y) { return x->instanceId() < y->instanceId(); });

    updateVoices();
    captureFrame();
}

void AudioSystem::updateVoices() {
    std::lock_guard lock(m_mutex);
    const auto isPlaying = [this](std::uint64_t id) {
        auto it = std::lower_bound(m_playing.begin(), m_playing.end(), id,
                                   [](const AudioSource* s, std::uint64_t key) { return s->instanceId() < key; });
        return it != m_playing.end() && (*it)->instanceId() == id;
    };
    for (auto it = m_sources.begin(); it != m_sources.end();) {
        if (!isPlaying(it->first)) {
            m_voices.erase(it->second.voice);
            it = m_sources.erase(it);
        } else {
            ++it;
        }
    }
    for (const AudioSource* source : m_playing) {
        Tracked& tracked = m_sources[source->instanceId()];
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
    // Voices played to their end go, unless a source or a module still holds them (they are
    // dropped with it); only looked for when the mix finished one.
    if (!m_hasDoneVoices) return;
    m_hasDoneVoices = false;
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
