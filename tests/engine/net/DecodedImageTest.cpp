#include "engine/net/DecodedImage.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

namespace {

using engine::net::decodeImage;

// The IHDR chunk of a PNG holds the width and height, big-endian, at bytes 16 and 20.
std::string withClaimedSize(std::string png, std::uint32_t width, std::uint32_t height) {
    for (int i = 0; i < 4; ++i) {
        // The shift runs 24, 16, 8, 0 and the cast keeps the low byte: 10000 (0x2710) is written
        // as 00 00 27 10.
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return png;
}

// The picture with a second image data chunk after its own that claims `claimed` bytes, of which
// the file holds only 1,500: decoding it as it comes would grow a buffer to gigabytes first.
std::string withOverlongChunk(const std::string& png, std::uint32_t claimed) {
    const std::size_t end = png.size() - 12; // the IEND chunk is the last 12 bytes
    std::string header = "0000IDAT";
    for (int i = 0; i < 4; ++i) header[static_cast<std::size_t>(i)] = static_cast<char>(claimed >> (24 - 8 * i));
    return png.substr(0, end) + header + std::string(1500, '\x55');
}

TEST(DecodedImage, RefusesWhatIsNotAWholeReasonablePicture) {
    const std::string png = testing_support::pngBytes(testing_support::gradientImage(4, 4));
    const std::string gif = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "not a PNG or JPEG"},
        {"text", "<xml/>", "not a PNG or JPEG"},
        {"gif", gif, "not a PNG or JPEG"},
        {"signature only", png.substr(0, 8), "unreadable"},
        {"truncated", png.substr(0, png.size() / 2), "more than the file holds"},
        {"claims 10000 x 10000", withClaimedSize(png, 10000, 10000), "limit"},
        {"claims 5000 x 1", withClaimedSize(png, 5000, 1), "limit"},
        {"a chunk claims a gigabyte", withOverlongChunk(png, 1u << 30),
         "damaged PNG: a IDAT chunk claims 1073741824 bytes, more than the file holds"},
        {"a chunk claims one byte too many", withOverlongChunk(png, 1500 - 4 + 1), "more than the file holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(decodeImage(c.bytes, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_TRUE(decodeImage(png));
}

} // namespace
