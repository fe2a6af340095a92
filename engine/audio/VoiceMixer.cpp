#include "VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceMixer::VoiceMixer(int sampleRate) : m_sampleRate(sampleRate) {
    // Room for the device's blocks (1024 frames asked for) and a slow headless frame, so the audio
    // thread does not allocate.
    m_mono.reserve(4096);
}

void VoiceMixer::apply(const VoiceChange& change) {
    using Kind = VoiceChange::Kind;
    switch (change.kind) {
    case Kind::Start: {
        Voice v;
        v.clip = change.clip;
        v.gain = change.gain;
        v.pitch = change.pitch;
        v.loop = change.loop;
        v.isKept = change.isKept;
        m_voices.emplace(change.voice, std::move(v));
        return;
    }
    case Kind::Set:
        if (auto it = m_voices.find(change.voice); it != m_voices.end()) {
            Voice& v = it->second;
            if (change.hasClip) v.clip = change.clip;
            v.gain = change.gain;
            v.pitch = change.pitch;
            v.loop = change.loop;
        }
        return;
    case Kind::SetGain:
        if (auto it = m_voices.find(change.voice); it != m_voices.end()) it->second.gain = change.gain;
        return;
    case Kind::Stop:
        m_voices.erase(change.voice);
        return;
    case Kind::Tidy:
        // Only looked for when the mix finished one.
        if (!m_hasDoneVoices) return;
        m_hasDoneVoices = false;
        std::erase_if(m_voices, [](const auto& entry) { return entry.second.isDone && !entry.second.isKept; });
        return;
    case Kind::Hold:
        m_isHeld = change.isKept;
        return;
    case Kind::Mix:
        return;
    }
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
void mixVoice(VoiceMixer::Voice& v, float* mono, std::size_t frames, int outputRate, bool& isAnyDone) {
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

const float* VoiceMixer::mixMono(std::size_t frames) {
    m_mono.assign(frames, 0.0f); // the buffer stays: no allocation once it has grown to a block
    if (m_isHeld) return m_mono.data();
    for (auto& [id, v] : m_voices) mixVoice(v, m_mono.data(), frames, m_sampleRate, m_hasDoneVoices);
    // Up to the knee the mix passes as it is; above it peaks are rounded off towards full scale
    // instead of being cut flat, so a crash over the engine and the music does not crackle.
    constexpr float kKnee = 0.9f, kHeadroom = 1.0f - kKnee;
    for (float& s : m_mono) {
        const float over = std::fabs(s) - kKnee;
        // Worked out for every sample and chosen after, so the loop has no branch.
        const float rounded = std::copysign(kKnee + kHeadroom * over / (std::fabs(over) + kHeadroom), s);
        s = over > 0.0f ? rounded : s;
    }
    return m_mono.data();
}

} // namespace engine
