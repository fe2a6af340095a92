#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

namespace {

std::uint32_t le(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

std::size_t indexAt(const Recording& r, double seconds) {
    const double i = std::max(0.0, seconds) * r.sampleRate;
    return std::min(r.mono.size(), static_cast<std::size_t>(i));
}

} // namespace

std::optional<Recording> readWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return std::nullopt;
    Recording r;
    int bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) return std::nullopt;
        if (id == "fmt ") {
            if (size < 16 || le(bytes, body, 2) != 1) return std::nullopt;
            r.channels = static_cast<int>(le(bytes, body + 2, 2));
            r.sampleRate = static_cast<int>(le(bytes, body + 4, 4));
            bits = static_cast<int>(le(bytes, body + 14, 2));
        } else if (id == "data") {
            if (bits != 16 || r.channels < 1) return std::nullopt;
            const std::size_t frames = size / (2u * static_cast<std::size_t>(r.channels));
            r.mono.resize(frames);
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0.0f;
                for (int c = 0; c < r.channels; ++c) {
                    const auto raw = static_cast<std::int16_t>(le(bytes, body + 2 * (f * static_cast<std::size_t>(r.channels) + static_cast<std::size_t>(c)), 2));
                    sum += static_cast<float>(raw) / 32767.0f;
                }
                r.mono[f] = sum / static_cast<float>(r.channels);
            }
            return r;
        }
        at = body + size + (size & 1u);
    }
    return std::nullopt;
}

double Recording::rms(double from, double to) const {
    const std::size_t a = indexAt(*this, from), b = indexAt(*this, to);
    if (b <= a) return 0.0;
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i)
        sum += static_cast<double>(mono[i]) * mono[i];
    return std::sqrt(sum / static_cast<double>(b - a));
}

double Recording::pitch(double from, double to, double lowHz, double highHz) const {
    const std::size_t a = indexAt(*this, from), b = indexAt(*this, to);
    const auto shortest = static_cast<std::size_t>(sampleRate / highHz);
    const auto longest = static_cast<std::size_t>(sampleRate / lowHz);
    if (b <= a + 2 * longest) return 0.0;
    const std::size_t n = b - a - longest;
    std::vector<double> score(longest + 2, 0.0);
    double best = 0.0;
    for (std::size_t lag = shortest; lag <= longest + 1; ++lag) {
        double sum = 0.0, energy = 0.0;
        for (std::size_t i = a; i < a + n; ++i) {
            sum += static_cast<double>(mono[i]) * mono[i + lag];
            energy += static_cast<double>(mono[i + lag]) * mono[i + lag];
        }
        score[lag] = energy > 0.0 ? sum / std::sqrt(energy) : 0.0;
        best = std::max(best, score[lag]);
    }
    // Every multiple of the period scores about as high as the period itself: the shortest
    // peak near the best is the note.
    for (std::size_t lag = shortest + 1; lag <= longest; ++lag)
        if (best > 0.0 && score[lag] >= 0.9 * best && score[lag] >= score[lag - 1] && score[lag] >= score[lag + 1])
            return static_cast<double>(sampleRate) / static_cast<double>(lag);
    return 0.0;
}

std::optional<double> Recording::onset(double from, double factor, double floor) const {
    constexpr double kWindow = 0.002, kBefore = 0.05;
    const double before = rms(from - kBefore, from);
    const double threshold = std::max(floor, before * factor);
    for (double t = from; t + kWindow <= seconds(); t += kWindow / 2)
        if (rms(t, t + kWindow) > threshold) return t;
    return std::nullopt;
}

} // namespace testing_support
