#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::sounds {

namespace {

constexpr int kRate = AudioClip::kDefaultRate;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

std::vector<float> silence(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

float timeAt(std::size_t i) {
    return static_cast<float>(i) / static_cast<float>(kRate);
}

/// Repeatable white noise: the same sound every run.
class Noise {
public:
    float next() {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<float>(m_state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t m_state = 0x2545F491u;
};

AudioClipRef finish(const char* name, std::vector<float> samples, float peak) {
    float highest = 0.0f;
    for (float s : samples)
        highest = std::max(highest, std::fabs(s));
    if (highest > 0.0f)
        for (float& s : samples)
            s *= peak / highest;
    return AudioClip::create(name, std::move(samples), kRate);
}

} // namespace

AudioClipRef engineHum() { return engineHum(EngineVoice{}); }

AudioClipRef engineHum(const EngineVoice& voice) {
    // Whole numbers of cycles in one second, so the loop has no seam: the firing note, its
    // harmonics falling off more slowly the brighter the voice, and a wobble at half the firing
    // rate (one bank of cylinders a little stronger than the other) for the rough ones.
    auto s = silence(1.0);
    const auto f = static_cast<float>(std::max(1, voice.firingHz));
    const float brightness = std::clamp(voice.brightness, 0.0f, 1.0f);
    const float roughness = std::clamp(voice.roughness, 0.0f, 1.0f);
    constexpr int kHarmonics = 8;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        float v = 0.0f;
        float amplitude = 1.0f;
        for (int h = 1; h <= kHarmonics; ++h) {
            v += amplitude * std::sin(kTwoPi * f * static_cast<float>(h) * t + 0.7f * static_cast<float>(h));
            amplitude *= 0.25f + 0.5f * brightness;
        }
        const float wobble = 1.0f - roughness * (0.5f + 0.5f * std::sin(kTwoPi * std::round(0.5f * f) * t));
        s[i] = v * wobble;
    }
    return finish("EngineHum", std::move(s), 0.6f);
}

AudioClipRef coinBlip() {
    auto s = silence(0.22);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        const float f = t < 0.07f ? 988.0f : 1319.0f; // B5, then E6
        const float envelope = std::exp(-t * (t < 0.07f ? 8.0f : 14.0f));
        const float square = std::sin(kTwoPi * f * t) > 0.0f ? 1.0f : -1.0f;
        s[i] = envelope * (0.6f * square + 0.4f * std::sin(kTwoPi * f * t));
    }
    return finish("CoinBlip", std::move(s), 0.5f);
}

AudioClipRef click() {
    auto s = silence(0.035);
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        s[i] = std::exp(-t * 180.0f) * (0.7f * std::sin(kTwoPi * 2200.0f * t) + 0.3f * noise.next());
    }
    return finish("Click", std::move(s), 0.5f);
}

AudioClipRef whoosh() {
    auto s = silence(0.7);
    Noise noise;
    float low = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i) / 0.7f;
        // A swell and fall, with a filter that opens and closes with it.
        const float envelope = std::sin(std::numbers::pi_v<float> * t);
        const float cutoff = 0.02f + 0.2f * envelope;
        low += cutoff * (noise.next() - low);
        s[i] = envelope * envelope * low;
    }
    return finish("Whoosh", std::move(s), 0.55f);
}

AudioClipRef crash() {
    auto s = silence(0.9);
    Noise noise;
    float body = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        const float n = noise.next();
        body += 0.08f * (n - body);
        const float thump = std::sin(kTwoPi * (70.0f - 30.0f * t) * t) * std::exp(-t * 9.0f);
        const float rattle = body * std::exp(-t * 4.0f) + 0.35f * n * std::exp(-t * 14.0f);
        s[i] = std::min(1.0f, t * 400.0f) * (0.8f * thump + rattle);
    }
    return finish("Crash", std::move(s), 0.8f);
}

} // namespace engine::sounds
