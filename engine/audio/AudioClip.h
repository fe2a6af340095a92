#pragma once
// AudioClip: a mono sound in memory, 32-bit float samples from -1 to 1. A clip made from code can
// be made when it is first heard: its length is known at once, its samples are worked out the
// first time anyone reads them (a run that nobody listens to never makes them).

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    /// `frames` samples that `make` returns when they are first read (on whichever thread reads
    /// them first: the mixer's, often). `make` must return exactly that many.
    AudioClip(std::string name, std::size_t frames, int sampleRate, std::function<std::vector<float>()> make);
    static std::shared_ptr<AudioClip> create(std::string name, std::vector<float> samples,
                                             int sampleRate = kDefaultRate);
    static std::shared_ptr<AudioClip> later(std::string name, std::size_t frames, int sampleRate,
                                            std::function<std::vector<float>()> make);

    static constexpr int kDefaultRate = 44100;

    const std::string& name() const { return m_name; }
    /// Made now if they were not yet.
    const std::vector<float>& samples() const {
        if (!m_isMade.load(std::memory_order_acquire)) make();
        return m_samples;
    }
    /// The samples exist (read once, or given when the clip was made).
    bool isMade() const { return m_isMade.load(std::memory_order_acquire); }
    std::size_t frameCount() const { return m_frames; }
    int sampleRate() const { return m_sampleRate; }
    /// Seconds.
    double length() const {
        return static_cast<double>(m_frames) / static_cast<double>(m_sampleRate);
    }

private:
    void make() const;

    std::string m_name;
    mutable std::vector<float> m_samples;
    std::size_t m_frames;
    int m_sampleRate;
    mutable std::function<std::vector<float>()> m_make;
    mutable std::once_flag m_once;
    mutable std::atomic<bool> m_isMade;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

} // namespace engine
