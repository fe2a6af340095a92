#include "PngWriter.h"

#include "engine/core/Log.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores its integers with the highest byte first: 800 is 0x0320 and goes out as 00 00 03 20.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

/// Begins a chunk: room for its length, then its type.
std::size_t openChunk(std::vector<std::uint8_t>& out, const char (&type)[5]) {
    const std::size_t start = out.size();
    out.resize(start + 4);
    out.insert(out.end(), type, type + 4);
    return start;
}

/// Ends the chunk that openChunk began at `chunkStart` and whose data follows it: fills in the
/// length and appends the checksum.
void closeChunk(std::vector<std::uint8_t>& out, std::size_t chunkStart) {
    // Four bytes of length and four of type come before the data. IHDR's data is 4 + 4 + 5 = 13
    // bytes; IEND has none, so its length is 0.
    const std::size_t dataStart = chunkStart + 8;
    const auto length = static_cast<std::uint32_t>(out.size() - dataStart);
    for (int i = 0; i < 4; ++i)
        out[chunkStart + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    // The checksum covers the type and the data.
    const uLong crc = crc32(0, out.data() + chunkStart + 4, static_cast<uInt>(length + 4));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

// The offset is signed because rowStep may be negative.
const std::uint8_t* rowAt(const PixelRows& rows, int y) {
    return rows.firstRow + rows.rowStep * static_cast<std::ptrdiff_t>(y);
}

bool isOpaque(const PixelRows& rows) {
    const auto width = static_cast<std::size_t>(rows.width);
    for (int y = 0; y < rows.height; ++y) {
        const std::uint8_t* row = rowAt(rows, y);
        // ANDing the alpha bytes leaves 0xff only if each of them is 0xff; the test once per row
        // ends the scan early without a branch per pixel.
        std::uint8_t all = 0xff;
        for (std::size_t x = 0; x < width; ++x)
            all &= row[x * 4 + 3];
        if (all != 0xff) return false;
    }
    return true;
}

// Frees zlib's state on each way out of encodePng(), early returns included; isOpen stays false if
// deflateInit fails, so nothing is ended that was not begun.
struct DeflateStream {
    z_stream z{};
    bool isOpen = false;
    ~DeflateStream() {
        if (isOpen) deflateEnd(&z);
    }
};

} // namespace

PixelRows PixelRows::topDown(const std::uint8_t* pixels, int width, int height) {
    return {pixels, width, height, static_cast<std::ptrdiff_t>(width) * 4};
}

PixelRows PixelRows::bottomUp(const std::uint8_t* pixels, int width, int height) {
    const auto row = static_cast<std::ptrdiff_t>(width) * 4;
    // The top row is the last one in memory. For 2 × 3 pixels a row is 8 bytes: firstRow is pixels
    // + 16, and row 2 lies at 16 - 2 × 8 = 0.
    return {height > 0 ? pixels + row * (height - 1) : pixels, width, height, -row};
}

std::vector<std::uint8_t> encodePng(const PixelRows& rows) {
    if (!rows.firstRow || rows.width <= 0 || rows.height <= 0) return {};
    const bool hasAlpha = !isOpaque(rows);
    const std::size_t channels = hasAlpha ? 4 : 3;
    const auto width = static_cast<std::size_t>(rows.width);
    const std::size_t rowBytes = 1 + width * channels; // the filter type, then the pixels

    DeflateStream stream;
    if (deflateInit(&stream.z, Z_BEST_SPEED) != Z_OK) return {};
    stream.isOpen = true;

    std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
    std::size_t chunk = openChunk(out, "IHDR");
    putBigEndian(out, static_cast<std::uint32_t>(rows.width));
    putBigEndian(out, static_cast<std::uint32_t>(rows.height));
    const std::array<std::uint8_t, 5> header{8, static_cast<std::uint8_t>(hasAlpha ? 6 : 2), 0, 0, 0};
    out.insert(out.end(), header.begin(), header.end()); // 8 bits, RGB(A), deflate, no filter, no interlace
    closeChunk(out, chunk);

    chunk = openChunk(out, "IDAT");
    // The compressed data grows as it comes: room for the worst case would be a picture's worth
    // of memory written through for a file a fraction of that size.
    std::array<std::uint8_t, 64 * 1024> packed;
    auto deflateRow = [&](const std::uint8_t* data, std::size_t size, int flush) {
        stream.z.next_in = const_cast<std::uint8_t*>(data);
        stream.z.avail_in = static_cast<uInt>(size);
        int result = Z_OK;
        do {
            stream.z.next_out = packed.data();
            stream.z.avail_out = static_cast<uInt>(packed.size());
            result = deflate(&stream.z, flush);
            if (result == Z_STREAM_ERROR) return false;
            out.insert(out.end(), packed.data(), packed.data() + (packed.size() - stream.z.avail_out));
        } while (stream.z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
        return flush != Z_FINISH || result == Z_STREAM_END;
    };
    std::vector<std::uint8_t> line(rowBytes, 0); // filter type 0: the row as it is
    for (int y = 0; y < rows.height; ++y) {
        const std::uint8_t* row = rowAt(rows, y);
        if (hasAlpha) {
            std::memcpy(line.data() + 1, row, width * 4);
        } else {
            std::uint8_t* to = line.data() + 1;
            for (std::size_t x = 0; x < width; ++x, to += 3)
                std::memcpy(to, row + x * 4, 3);
        }
        if (!deflateRow(line.data(), rowBytes, y + 1 == rows.height ? Z_FINISH : Z_NO_FLUSH)) return {};
    }
    closeChunk(out, chunk);
    closeChunk(out, openChunk(out, "IEND"));
    return out;
}

bool writePng(const std::filesystem::path& file, const PixelRows& rows) {
    const std::vector<std::uint8_t> bytes = encodePng(rows);
    std::error_code ec;
    // The error code is there to keep this from throwing; a folder that could not be made shows up
    // as a failed fopen.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    const bool isWritten = !bytes.empty() && out && std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size();
    // Flushing here brings a late write error, such as a full disk, to light while it can still be
    // reported; the result of fclose is dropped.
    if (!isWritten || std::fflush(out.get()) != 0) {
        Debug::logError("Could not write the picture '", file.string(), "'");
        return false;
    }
    return true;
}

} // namespace engine
