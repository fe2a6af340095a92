/*
 * Keeps samples together with the rate that gives them a duration. There are no setters, and
 * AudioClipRef points to a const clip, so the game and the audio thread can read the same one.
 */
#pragma once
// AudioClip: a mono sound in memory, 32-bit float samples from -1 to 1.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    static std::shared_ptr<AudioClip> create(std::string name, std::vector<float> samples,
                                             int sampleRate = kDefaultRate);

    static constexpr int kDefaultRate = 44100;

    const std::string& name() const { return m_name; }
    const std::vector<float>& samples() const { return m_samples; }
    int sampleRate() const { return m_sampleRate; }
    /// Seconds.
    double length() const {
        // 22050 samples at a rate of 44100 last 0.5 seconds.
        return static_cast<double>(m_samples.size()) / static_cast<double>(m_sampleRate);
    }

private:
    std::string m_name;
    std::vector<float> m_samples;
    int m_sampleRate;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

} // namespace engine
