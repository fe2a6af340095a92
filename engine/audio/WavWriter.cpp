#include "WavWriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
constexpr std::size_t kHeaderBytes = 44;

void putLe(std::array<char, kHeaderBytes>& header, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        header[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFFu);
}

std::array<char, kHeaderBytes> headerFor(int sampleRate, std::uint64_t frames) {
    const auto dataBytes = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(frames * kChannels * kBytesPerSample, 0xFFFFFFFFu - kHeaderBytes));
    std::array<char, kHeaderBytes> h{};
    const auto tag = [&h](std::size_t at, const char* four) { std::copy(four, four + 4, h.begin() + static_cast<std::ptrdiff_t>(at)); };
    tag(0, "RIFF");
    tag(8, "WAVE");
    tag(12, "fmt ");
    putLe(h, 4, dataBytes + 36, 4);
    putLe(h, 16, 16, 4);                                                // the format block's size
    putLe(h, 20, 1, 2);                                                 // integer PCM
    putLe(h, 22, kChannels, 2);
    putLe(h, 24, static_cast<std::uint32_t>(sampleRate), 4);
    putLe(h, 28, static_cast<std::uint32_t>(sampleRate * kChannels * kBytesPerSample), 4);
    putLe(h, 32, kChannels * kBytesPerSample, 2);
    putLe(h, 34, 8 * kBytesPerSample, 2);
    tag(36, "data");
    putLe(h, 40, dataBytes, 4);
    return h;
}

} // namespace

bool WavWriter::open(const std::string& path, int sampleRate) {
    close();
    m_file.open(path, std::ios::binary | std::ios::trunc);
    if (!m_file) return false;
    m_path = path;
    m_frames = 0;
    m_isBroken = false;
    m_sampleRate = sampleRate;
    m_pending.resize(kFlushSamples);
    m_pendingCount = 0;
    const auto header = headerFor(sampleRate, 0);
    m_file.write(header.data(), header.size());
    return static_cast<bool>(m_file);
}

namespace {

/// A sample from -1 to 1 as a 16-bit one, rounded half away from zero, in a form the compiler
/// can do several at a time.
std::int16_t pcm16(float sample) {
    float s = sample > 1.0f ? 1.0f : sample;
    s = s < -1.0f ? -1.0f : s;
    s *= 32767.0f;
    return static_cast<std::int16_t>(s + std::copysign(0.5f, s));
}

} // namespace

void WavWriter::write(const float* interleaved, std::size_t frames) {
    if (!m_file.is_open()) return;
    std::size_t samples = frames * kChannels;
    m_frames += frames;
    while (samples > 0) {
        const std::size_t take = std::min(samples, kFlushSamples - m_pendingCount);
        std::int16_t* out = m_pending.data() + m_pendingCount;
        for (std::size_t i = 0; i < take; ++i) out[i] = pcm16(interleaved[i]);
        interleaved += take;
        samples -= take;
        m_pendingCount += take;
        if (m_pendingCount == kFlushSamples) flush();
    }
}

void WavWriter::writeMono(const float* mono, std::size_t frames) {
    if (!m_file.is_open()) return;
    m_frames += frames;
    while (frames > 0) {
        // The block holds an even number of samples, so a frame never straddles two blocks.
        const std::size_t take = std::min(frames, (kFlushSamples - m_pendingCount) / kChannels);
        std::int16_t* out = m_pending.data() + m_pendingCount;
        for (std::size_t i = 0; i < take; ++i) {
            const std::int16_t v = pcm16(mono[i]);
            out[2 * i] = v;
            out[2 * i + 1] = v;
        }
        mono += take;
        frames -= take;
        m_pendingCount += take * kChannels;
        if (m_pendingCount == kFlushSamples) flush();
    }
}

void WavWriter::flush() {
    if (m_pendingCount == 0) return;
    // Little-endian on disk: as it is in memory on such a machine, byte-swapped on another.
    if constexpr (std::endian::native != std::endian::little)
        for (std::size_t i = 0; i < m_pendingCount; ++i)
            m_pending[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>((static_cast<std::uint16_t>(m_pending[i]) >> 8) |
                                                                     (static_cast<std::uint16_t>(m_pending[i]) << 8)));
    m_file.write(reinterpret_cast<const char*>(m_pending.data()),
                 static_cast<std::streamsize>(m_pendingCount * sizeof(std::int16_t)));
    if (!m_file) m_isBroken = true;
    m_pendingCount = 0;
}

bool WavWriter::close() {
    if (!m_file.is_open()) return !m_isBroken;
    flush();
    const auto header = headerFor(m_sampleRate, m_frames);
    m_file.seekp(0);
    m_file.write(header.data(), header.size());
    if (!m_file) m_isBroken = true;
    m_file.close();
    return !m_isBroken;
}

} // namespace engine
