#pragma once
// PngWriter: lossless PNG files of RGBA8 pixels, made for speed rather than size. Screenshots
// are taken in the middle of play, so the encoder uses deflate's fastest level and no row
// filter (a frame scaled up from a smaller view repeats each pixel, which the matcher finds
// without one) and drops the alpha channel when every pixel is opaque.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

/// Rows of RGBA8 pixels as they lie in memory: `firstRow` is the picture's top row and each
/// next row lies `rowStep` bytes further on (negative for a buffer stored bottom-up, as OpenGL
/// reads a framebuffer).
struct PixelRows {
    const std::uint8_t* firstRow = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t rowStep = 0;

    /// Rows stored from the top, each width × 4 bytes.
    static PixelRows topDown(const std::uint8_t* pixels, int width, int height);
    /// Rows stored from the bottom, each width × 4 bytes.
    static PixelRows bottomUp(const std::uint8_t* pixels, int width, int height);
};

/// The PNG file's bytes; empty for a picture without pixels.
std::vector<std::uint8_t> encodePng(const PixelRows& rows);

/// Writes the PNG; false, with an error line, when the file cannot be written.
bool writePng(const std::filesystem::path& file, const PixelRows& rows);

} // namespace engine
