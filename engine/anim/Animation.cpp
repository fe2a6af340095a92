#include "Animation.h"

#include "engine/core/Engine.h"

namespace engine {

SD_PROPERTY_TABLE(Animation)

void Animation::play() {
    m_time = 0.0f;
    m_isPlaying = clip != nullptr;
    // Poses the object at once, without waiting for the first update().
    if (m_isPlaying) clip->sample(gameObject(), 0.0f);
}

void Animation::update() {
    if (!m_isPlaying || !clip) return;
    const Time& time = engine::time();
    m_time += speed * static_cast<float>(usesUnscaledTime ? time.unscaledDeltaTime() : time.deltaTime());
    clip->sample(gameObject(), clip->wrappedTime(m_time));
    // Tested after sampling, so the last pose is written before playback stops.
    if (clip->wrapMode == AnimationClip::WrapMode::Once && m_time >= clip->length()) m_isPlaying = false;
}

} // namespace engine
