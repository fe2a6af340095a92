#pragma once
// Reading back the WAV files the game writes with --audio-out, and the few measures the sound
// tests take of them: loudness over a stretch, the pitch of its strongest low note, and where a
// sound starts.

#include <filesystem>
#include <optional>
#include <vector>

namespace testing_support {

struct Recording {
    int sampleRate = 0;
    int channels = 0;
    /// Left and right averaged, from -1 to 1.
    std::vector<float> mono;

    double seconds() const { return sampleRate > 0 ? static_cast<double>(mono.size()) / sampleRate : 0.0; }
    /// Root mean square of the samples from `from` to `to` seconds.
    double rms(double from, double to) const;
    /// The strongest periodicity between `lowHz` and `highHz` over the stretch, in Hz (0 if none):
    /// the autocorrelation's highest peak in that range of periods.
    double pitch(double from, double to, double lowHz, double highHz) const;
    /// The first time at or after `from` where the loudness over 2 ms windows rises above
    /// `factor` times that of the `from`-preceding 50 ms (and above `floor`); nothing if never.
    std::optional<double> onset(double from, double factor, double floor = 0.002) const;
};

/// A 16-bit PCM WAV file; nothing when the file is missing or not one.
std::optional<Recording> readWav(const std::filesystem::path& path);

} // namespace testing_support
