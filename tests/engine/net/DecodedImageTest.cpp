/*
 * Hands decodeImage byte strings that must be turned down and checks the false result along with a
 * fragment of the reason, then shows that the untouched PNG still decodes. The oversized cases
 * reuse a real 4 x 4 PNG with a rewritten header, so no large picture has to be built.
 */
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

TEST(DecodedImage, RefusesWhatIsNotAWholeReasonablePicture) {
    const std::string png = testing_support::pngBytes(testing_support::gradientImage(4, 4));
    const std::string gif = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The first eight bytes of a PNG are its signature, so that case gets past the format check
    // and fails later. 5000 x 1 has few pixels, so the limit must also hold for a single side.
    const Case cases[] = {
        {"empty", "", "not a PNG or JPEG"},
        {"text", "<xml/>", "not a PNG or JPEG"},
        {"gif", gif, "not a PNG or JPEG"},
        {"signature only", png.substr(0, 8), "unreadable"},
        {"truncated", png.substr(0, png.size() / 2), "unreadable"},
        {"claims 10000 x 10000", withClaimedSize(png, 10000, 10000), "limit"},
        {"claims 5000 x 1", withClaimedSize(png, 5000, 1), "limit"},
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
