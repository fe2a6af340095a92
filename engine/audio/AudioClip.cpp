#include "AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_frames(m_samples.size()),
      m_sampleRate(std::max(1, sampleRate)), m_isMade(true) {}

AudioClip::AudioClip(std::string name, std::size_t frames, int sampleRate, std::function<std::vector<float>()> make)
    : m_name(std::move(name)), m_frames(frames), m_sampleRate(std::max(1, sampleRate)), m_make(std::move(make)),
      m_isMade(false) {}

std::shared_ptr<AudioClip> AudioClip::create(std::string name, std::vector<float> samples, int sampleRate) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::later(std::string name, std::size_t frames, int sampleRate,
                                            std::function<std::vector<float>()> make) {
    return std::make_shared<AudioClip>(std::move(name), frames, sampleRate, std::move(make));
}

void AudioClip::make() const {
    std::call_once(m_once, [this] {
        m_samples = m_make();
        // The length was promised when the clip was made; the sound keeps to it.
        m_samples.resize(m_frames, 0.0f);
        m_make = nullptr;
        m_isMade.store(true, std::memory_order_release);
    });
}

} // namespace engine
