#include "AudioSource.h"

#include "AudioSystem.h"
#include "engine/core/Engine.h"

#include <cmath>

namespace engine {

SD_PROPERTY_TABLE(AudioSource)

double AudioSource::now() const {
    Engine* engine = Engine::currentOrNull();
    // Unscaled time, so the game's time scale does not affect playback timing.
    return engine ? engine->time().unscaledTime() : 0.0;
}

void AudioSource::awake() {
    if (playOnAwake && clip) play();
}

void AudioSource::play() {
    m_isStarted = true;
    m_isPaused = false;
    m_startedAt = now();
    ++m_playCount;
}

void AudioSource::stop() {
    m_isStarted = false;
    m_isPaused = false;
}

void AudioSource::pause() {
    if (!isPlaying()) return;
    m_isPaused = true;
    m_pausedAt = now();
}

void AudioSource::unPause() {
    if (!m_isPaused) return;
    m_isPaused = false;
    // Moves the start forward by the length of the pause: started at 10, paused at 12 and resumed
    // at 15, the start becomes 13 and 2 seconds have still elapsed.
    m_startedAt += now() - m_pausedAt;
}

double AudioSource::time() const {
    if (!m_isStarted || !clip) return 0.0;
    const double elapsed = ((m_isPaused ? m_pausedAt : now()) - m_startedAt) * std::max(0.0f, pitch);
    const double length = clip->length();
    if (length <= 0.0) return 0.0;
    // With 5 seconds elapsed in a clip of 2, a looping source is at 1 and any other stays at 2.
    return loop ? std::fmod(elapsed, length) : std::min(elapsed, length);
}

bool AudioSource::isPlaying() const {
    if (!m_isStarted || m_isPaused || !clip) return false;
    return loop || (now() - m_startedAt) * std::max(0.0f, pitch) < clip->length();
}

void AudioSource::playOneShot(AudioClipRef oneShot, float volumeScale) {
    if (!oneShot) return;
    if (AudioSystem* audio = gameObject().engine().module<AudioSystem>())
        audio->playOneShot(*this, std::move(oneShot), volumeScale);
}

} // namespace engine
