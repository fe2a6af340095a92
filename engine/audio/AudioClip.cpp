/*
 * Builds clips, raising a sample rate below 1 to 1 so that length() cannot divide by zero.
 */
#include "AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_sampleRate(std::max(1, sampleRate)) {}

std::shared_ptr<AudioClip> AudioClip::create(std::string name, std::vector<float> samples, int sampleRate) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

} // namespace engine
