#pragma once
// WavWriter: streams stereo float frames to a 16-bit PCM WAV file. The samples are written in
// blocks of about a second and a third (a frame's worth at a time would be a system call a frame);
// the header's lengths are written when the file is closed, so a run of any length is written as
// it goes.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace engine {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter() { close(); }
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    /// False when the file cannot be made.
    bool open(const std::string& path, int sampleRate);
    bool isOpen() const { return m_file.is_open(); }
    /// `frames` stereo frames, left and right interleaved, each sample from -1 to 1.
    void write(const float* interleaved, std::size_t frames);
    /// `frames` frames of one channel, heard the same left and right.
    void writeMono(const float* mono, std::size_t frames);
    /// Writes the lengths into the header and closes the file; false when a write failed.
    bool close();
    std::uint64_t framesWritten() const { return m_frames; }
    const std::string& path() const { return m_path; }

private:
    std::ofstream m_file;
    std::string m_path;
    std::uint64_t m_frames = 0;
    int m_sampleRate = 48000;
    void flush();
    static constexpr std::size_t kFlushSamples = 128 * 1024;
    std::vector<std::int16_t> m_pending; // one block, made when the file is opened
    std::size_t m_pendingCount = 0;
    bool m_isBroken = false;
};

} // namespace engine
