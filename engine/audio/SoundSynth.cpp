#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace engine::sounds {

namespace {

// The mixer's own rate: a sound played at its own pitch is then added sample for sample, with
// nothing to interpolate.
constexpr int kRate = 48000;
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
    // The state wraps modulo 2^32. Its top 24 bits divided by 2^23 give 0 to just under 2, so the
    // result runs from -1 to just below 1: 8388608 gives exactly 0.
    float next() {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<float>(m_state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t m_state = 0x2545F491u;
};

/// The first `length` samples of `raw` as a loop: what `raw` holds past them is faded into the
/// start, so the end runs on into the beginning without a click.
std::vector<float> seamlessLoop(std::vector<float> raw, std::size_t length) {
    const std::size_t overlap = raw.size() - length;
    for (std::size_t i = 0; i < overlap; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(overlap);
        raw[i] = raw[i] * w + raw[length + i] * (1.0f - w);
    }
    raw.resize(length);
    return raw;
}

/// Brings the loudest sample to `peak`.
void normalise(std::vector<float>& samples, float peak) {
    float highest = 0.0f;
    for (float s : samples)
        highest = std::max(highest, std::fabs(s));
    if (highest > 0.0f)
        for (float& s : samples)
            s *= peak / highest;
}

/// A clip of `frames` samples that `make` returns, at `peak`, made the first time it is heard.
AudioClipRef later(const char* name, std::size_t frames, float peak, std::function<std::vector<float>()> make) {
    return AudioClip::later(name, frames, kRate, [peak, make = std::move(make)] {
        auto samples = make();
        normalise(samples, peak);
        return samples;
    });
}

/// A sound of `seconds` at `peak`, made the first time it is heard: `fill` writes it into
/// silence of that length.
AudioClipRef later(const char* name, double seconds, float peak, std::function<void(std::vector<float>&)> fill) {
    return later(name, static_cast<std::size_t>(seconds * kRate), peak,
                 [seconds, fill = std::move(fill)] {
                     auto s = silence(seconds);
                     fill(s);
                     return s;
                 });
}

} // namespace

AudioClipRef engineHum() { return engineHum(EngineVoice{}); }

AudioClipRef engineHum(const EngineVoice& voice) {
    // Whole numbers of cycles in one second, so the loop has no seam: the firing note, its
    // harmonics falling off more slowly the brighter the voice, and a wobble at half the firing
    // rate (one bank of cylinders a little stronger than the other) for the rough ones.
    return later("EngineHum", 1.0, 0.6f, [voice](std::vector<float>& s) {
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
    });
}

AudioClipRef coinBlip() {
    return later("CoinBlip", 0.22, 0.5f, [](std::vector<float>& s) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = timeAt(i);
            const float f = t < 0.07f ? 988.0f : 1319.0f; // B5, then E6
            const float envelope = std::exp(-t * (t < 0.07f ? 8.0f : 14.0f));
            const float square = std::sin(kTwoPi * f * t) > 0.0f ? 1.0f : -1.0f;
            s[i] = envelope * (0.6f * square + 0.4f * std::sin(kTwoPi * f * t));
        }
    });
}

AudioClipRef click() {
    return later("Click", 0.035, 0.5f, [](std::vector<float>& s) {
        Noise noise;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = timeAt(i);
            s[i] = std::exp(-t * 180.0f) * (0.7f * std::sin(kTwoPi * 2200.0f * t) + 0.3f * noise.next());
        }
    });
}

AudioClipRef hoverTick() {
    return later("HoverTick", 0.025, 0.25f, [](std::vector<float>& s) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = timeAt(i);
            s[i] = std::exp(-t * 260.0f) * std::sin(kTwoPi * 3400.0f * t);
        }
    });
}

namespace {

/// A bell-like note: a sine with a fainter, inharmonic partial, struck and dying away.
float bell(float hz, float t, float decay) {
    if (t < 0.0f) return 0.0f;
    return std::min(1.0f, t * 800.0f) * std::exp(-t * decay) *
           (std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * 2.76f * hz * t) * std::exp(-t * 2.0f * decay));
}

} // namespace

AudioClipRef purchase() {
    return later("Purchase", 0.5, 0.55f, [](std::vector<float>& s) {
        Noise noise;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = timeAt(i);
            // Two rings a short step apart (E6, then A6), over a brief rattle of coins.
            const float coins = noise.next() * std::exp(-t * 30.0f) * (0.5f + 0.5f * std::sin(kTwoPi * 60.0f * t));
            s[i] = bell(1319.0f, t, 9.0f) + bell(1760.0f, t - 0.08f, 7.0f) + 0.35f * coins;
        }
    });
}

AudioClipRef claim() {
    return later("Claim", 0.9, 0.55f, [](std::vector<float>& s) {
        constexpr float kNotes[] = {523.25f, 659.25f, 783.99f, 1046.5f}; // C5 E5 G5 C6
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = timeAt(i);
            float v = 0.0f;
            for (int n = 0; n < 4; ++n)
                v += bell(kNotes[n], t - 0.09f * static_cast<float>(n), n == 3 ? 3.5f : 7.0f);
            s[i] = v;
        }
    });
}

AudioClipRef gift() {
    return later("Gift", 1.0, 0.5f, [](std::vector<float>& s) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = timeAt(i);
            // Eight quick bells up a major scale from G5, the last one left to ring.
            constexpr float kSteps[] = {0, 2, 4, 5, 7, 9, 11, 12};
            float v = 0.0f;
            for (int n = 0; n < 8; ++n) {
                const float hz = 783.99f * std::pow(2.0f, kSteps[n] / 12.0f);
                v += 0.6f * bell(hz, t - 0.045f * static_cast<float>(n), n == 7 ? 3.0f : 10.0f);
            }
            s[i] = v;
        }
    });
}

AudioClipRef whoosh() {
    return later("Whoosh", 0.7, 0.55f, [](std::vector<float>& s) {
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
    });
}

AudioClipRef crash() {
    return later("Crash", 0.9, 0.8f, [](std::vector<float>& s) {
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
    });
}

AudioClipRef thump() {
    return later("Thump", 0.4, 0.9f, [](std::vector<float>& s) {
        Noise noise;
        float low = 0.0f;
        float phase = 0.0f;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = timeAt(i);
            // The pitch falls as the springs take the weight; a burst of low noise for the tyres.
            phase += (45.0f + 70.0f * std::exp(-t * 18.0f)) / static_cast<float>(kRate);
            low += 0.05f * (noise.next() - low);
            s[i] = std::min(1.0f, t * 600.0f) * (std::sin(kTwoPi * phase) * std::exp(-t * 9.0f) + 2.0f * low * std::exp(-t * 25.0f));
        }
    });
}

AudioClipRef wind() {
    // Filtered noise; the first and last tenth cross-faded, so the loop has no click.
    constexpr double kLength = 2.0, kOverlap = 0.1;
    const auto n = static_cast<std::size_t>(kLength * kRate), overlap = static_cast<std::size_t>(kOverlap * kRate);
    return later("Wind", n, 0.6f, [=] {
        std::vector<float> raw(n + overlap);
        Noise noise;
        float low = 0.0f, lower = 0.0f;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const float gust = 0.7f + 0.3f * std::sin(kTwoPi * 0.5f * timeAt(i));
            low += 0.12f * (noise.next() - low);
            lower += 0.03f * (low - lower);
            raw[i] = (low - 0.6f * lower) * gust;
        }
        return seamlessLoop(std::move(raw), n);
    });
}

AudioClipRef squeal() {
    return later("Squeal", 1.0, 0.5f, [](std::vector<float>& s) {
        Noise noise;
        float phase = 0.0f;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = timeAt(i);
            // Whole cycles of the waver in the second: the loop has no seam.
            phase += (1150.0f + 60.0f * std::sin(kTwoPi * 7.0f * t)) / static_cast<float>(kRate);
            s[i] = 0.7f * std::sin(kTwoPi * phase) + 0.3f * std::sin(kTwoPi * 2.0f * phase) + 0.15f * noise.next();
        }
    });
}

AudioClipRef scrape() {
    // Band-passed noise with crackles, over a rasp at whole cycles a second; the last tenth
    // cross-faded into the start, so the loop has no click.
    constexpr double kLength = 1.0, kOverlap = 0.1;
    const auto n = static_cast<std::size_t>(kLength * kRate), overlap = static_cast<std::size_t>(kOverlap * kRate);
    return later("Scrape", n, 0.55f, [=] {
        std::vector<float> raw(n + overlap);
        Noise noise;
        float high = 0.0f, low = 0.0f, grit = 0.0f;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const float t = timeAt(i);
            const float x = noise.next();
            high += 0.45f * (x - high);
            low += 0.08f * (high - low);
            // Now and then the metal catches: a short burst of crackle.
            if (noise.next() > 0.9985f) grit = 1.0f;
            grit *= 0.997f;
            const float rasp = std::sin(kTwoPi * 95.0f * t) * (0.6f + 0.4f * std::sin(kTwoPi * 13.0f * t));
            raw[i] = (high - low) * (0.6f + 0.8f * grit) + 0.25f * rasp * (0.5f + 0.5f * x);
        }
        return seamlessLoop(std::move(raw), n);
    });
}

AudioClipRef knock() {
    return later("Knock", 0.3, 0.7f, [](std::vector<float>& s) {
        Noise noise;
        float low = 0.0f;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = timeAt(i);
            // A body ringing at two modes, struck by a tick of noise.
            low += 0.25f * (noise.next() - low);
            const float ring = std::sin(kTwoPi * 310.0f * t) * std::exp(-t * 22.0f) +
                               0.5f * std::sin(kTwoPi * 745.0f * t) * std::exp(-t * 35.0f);
            s[i] = std::min(1.0f, t * 2000.0f) * (ring + 1.5f * low * std::exp(-t * 60.0f));
        }
    });
}

AudioClipRef snap() {
    return later("Snap", 0.7, 0.8f, [](std::vector<float>& s) {
        Noise noise;
        float mid = 0.0f;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = timeAt(i);
            const float x = noise.next();
            mid += 0.35f * (x - mid);
            // The crack of the fixing, then the loose part rattling as it falls away.
            const float crack = x * std::exp(-t * 90.0f);
            const float rattle = mid * (0.6f + 0.4f * std::sin(kTwoPi * 23.0f * t)) * std::exp(-t * 6.0f);
            const float clang = std::sin(kTwoPi * 520.0f * t) * std::exp(-t * 12.0f);
            s[i] = std::min(1.0f, t * 3000.0f) * (1.2f * crack + 0.5f * rattle + 0.3f * clang);
        }
    });
}

AudioClipRef splash() {
    return later("Splash", 1.4, 0.8f, [](std::vector<float>& s) {
        Noise noise;
        float low = 0.0f, mid = 0.0f;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = timeAt(i);
            const float n = noise.next();
            low += 0.04f * (n - low);
            mid += 0.3f * (n - mid);
            const float plunge = std::sin(kTwoPi * (120.0f - 60.0f * t) * t) * std::exp(-t * 10.0f);
            const float spray = mid * std::exp(-t * 2.5f) * std::min(1.0f, t * 8.0f);
            s[i] = std::min(1.0f, t * 500.0f) * (0.8f * plunge + 2.0f * low * std::exp(-t * 6.0f) + 0.6f * spray);
        }
    });
}

AudioClipRef nitroBurst() {
    return later("NitroBurst", 0.8, 0.7f, [](std::vector<float>& s) {
        Noise noise;
        float low = 0.0f;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = timeAt(i);
            low += (0.05f + 0.25f * std::exp(-t * 4.0f)) * (noise.next() - low);
            const float roar = std::sin(kTwoPi * (80.0f + 120.0f * t) * t);
            s[i] = std::min(1.0f, t * 300.0f) * std::exp(-t * 3.5f) * (low + 0.3f * roar);
        }
    });
}

AudioClipRef render(const Score& score) {
    const double secondsPerBeat = 60.0 / std::max(1.0f, score.tempo);
    const double seconds = score.lengthBeats * secondsPerBeat;
    if (static_cast<std::size_t>(seconds * kRate) == 0) return AudioClip::create(score.name, {}, kRate);
    return later(score.name.c_str(), seconds, 0.7f, [score, secondsPerBeat](std::vector<float>& s) {
        Noise noise;
        for (const ScoreNote& note : score.notes) {
            const auto start = static_cast<std::size_t>(note.beat * secondsPerBeat * kRate);
            const float held = static_cast<float>(note.beats * secondsPerBeat);
            const float hz = 440.0f * std::pow(2.0f, static_cast<float>(note.midi - 69) / 12.0f);
            // Each instrument rings a little past its note: a short release, or the drum's decay.
            const float ring = note.instrument == Instrument::Pad ? held + 0.3f
                               : note.instrument == Instrument::Kick ? 0.35f
                               : note.instrument == Instrument::Snare ? 0.22f
                               : note.instrument == Instrument::HiHat ? 0.06f
                                                                      : held + 0.08f;
            const auto count = static_cast<std::size_t>(ring * kRate);
            float phase = 0.0f, low = 0.0f;
            for (std::size_t i = 0; i < count; ++i) {
                const float t = timeAt(i);
                const float release = t < held ? 1.0f : std::max(0.0f, 1.0f - (t - held) / std::max(0.001f, ring - held));
                float v = 0.0f;
                switch (note.instrument) {
                case Instrument::Lead: {
                    // A soft square: odd harmonics, with a quick attack and a slow fall.
                    const float x = kTwoPi * hz * t;
                    v = (std::sin(x) + std::sin(3.0f * x) / 3.0f + std::sin(5.0f * x) / 5.0f) * std::min(1.0f, t * 200.0f) *
                        std::exp(-t * 2.5f) * release * 0.5f;
                    break;
                }
                case Instrument::Bass: {
                    const float x = kTwoPi * hz * t;
                    v = (std::sin(x) + 0.35f * std::sin(2.0f * x)) * std::min(1.0f, t * 300.0f) * std::exp(-t * 3.0f) * release * 0.8f;
                    break;
                }
                case Instrument::Pad: {
                    // Two detuned saws, rounded by a low-pass: a wash under the tune.
                    phase += hz / kRate;
                    const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
                    const float saw2 = 2.0f * (phase * 1.006f - std::floor(phase * 1.006f)) - 1.0f;
                    low += 0.08f * (0.5f * (saw + saw2) - low);
                    v = low * std::min(1.0f, t * 6.0f) * release * 0.35f;
                    break;
                }
                case Instrument::Kick:
                    v = std::sin(kTwoPi * (55.0f + 90.0f * std::exp(-t * 30.0f)) * t) * std::exp(-t * 12.0f);
                    break;
                case Instrument::Snare:
                    v = (0.7f * noise.next() + 0.3f * std::sin(kTwoPi * 190.0f * t)) * std::exp(-t * 22.0f) * 0.6f;
                    break;
                case Instrument::HiHat: {
                    const float n = noise.next();
                    v = (n - low) * std::exp(-t * 70.0f) * 0.3f; // the noise less its lows
                    low += 0.3f * (n - low);
                    break;
                }
                }
                s[(start + i) % s.size()] += v * note.velocity;
            }
        }
    });
}

} // namespace engine::sounds
