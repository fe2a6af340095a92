/*
 * Checks the PNG encoder by a round trip: made-up pixels are encoded, decoded again with stb_image
 * and compared byte for byte. picture() makes top-down RGBA data, turnedOver() gives the same
 * picture with its last row first, and both must decode to the same result. The last test writes a
 * real file into the fixture's data folder, reads its bytes back, and checks the report when the
 * path cannot be opened as a file.
 */
#include "engine/render/PngWriter.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

struct Decoded {
    int width = 0, height = 0, channels = 0;
    std::vector<std::uint8_t> rgba; // rows from the top
};

// Asking for 4 channels makes stb_image expand the pixels to RGBA, with alpha 255 where the file
// has none, while `channels` still reports how many the file itself holds. That is how an opaque
// picture can compare equal to its source and yet be seen to be stored as RGB.
Decoded decode(const std::vector<std::uint8_t>& png) {
    Decoded d;
    stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &d.width, &d.height,
                                            &d.channels, 4);
    // Data that is no picture gives a zero-sized result, which the callers' size or pixel checks
    // then catch.
    if (!pixels) return {};
    d.rgba.assign(pixels, pixels + static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height) * 4);
    stbi_image_free(pixels);
    return d;
}

/// width × height RGBA pixels from the top: a gradient with noise (so deflate cannot shrink it
/// much), every alpha `alpha` except one pixel of `oneAlpha`.
std::vector<std::uint8_t> picture(int width, int height, std::uint8_t alpha, std::uint8_t oneAlpha) {
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<std::uint8_t>(i / 4);
        rgba[i + 1] = static_cast<std::uint8_t>(random());
        rgba[i + 2] = static_cast<std::uint8_t>(i / 4 / static_cast<std::size_t>(width) * 3);
        rgba[i + 3] = alpha;
    }
    // The alpha byte of the middle pixel: 37 × 5 is 740 bytes, half is 370, rounded down to a
    // whole pixel 368, plus 3 is 371. For a single pixel it comes to byte 3, so there `oneAlpha`
    // replaces `alpha` altogether.
    rgba[rgba.size() / 2 / 4 * 4 + 3] = oneAlpha;
    return rgba;
}

std::vector<std::uint8_t> turnedOver(const std::vector<std::uint8_t>& rgba, int width, int height) {
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> out;
    for (int y = height - 1; y >= 0; --y)
        out.insert(out.end(), rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
                   rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)));
    return out;
}

TEST(PngWriter, EveryPixelComesBackAsItWasWrittenInEitherRowOrder) {
    struct Case {
        const char* what;
        int width, height;
        std::uint8_t alpha, oneAlpha;
        int channelsInFile;
    };
    const Case cases[] = {
        {"opaque: written without alpha", 37, 5, 255, 255, 3},
        {"one see-through pixel keeps the alpha channel", 37, 5, 255, 128, 4},
        {"all see-through", 4, 3, 0, 0, 4},
        {"one pixel", 1, 1, 255, 255, 3},
        {"larger than deflate's buffers, barely compressible", 640, 360, 255, 255, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> rgba = picture(c.width, c.height, c.alpha, c.oneAlpha);
        const std::vector<std::uint8_t> bottomUp = turnedOver(rgba, c.width, c.height);
        for (const auto& rows : {engine::PixelRows::topDown(rgba.data(), c.width, c.height),
                                 engine::PixelRows::bottomUp(bottomUp.data(), c.width, c.height)}) {
            const Decoded back = decode(engine::encodePng(rows));
            ASSERT_EQ(back.width, c.width);
            ASSERT_EQ(back.height, c.height);
            EXPECT_EQ(back.channels, c.channelsInFile);
            EXPECT_TRUE(back.rgba == rgba) << "pixels differ";
        }
    }
}

TEST(PngWriter, APictureWithoutPixelsIsNoFile) {
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    EXPECT_TRUE(engine::encodePng(engine::PixelRows::topDown(pixel, 0, 1)).empty());
    // A null pointer with a real size, against the real pointer with no width above: either alone
    // is enough for an empty result.
    EXPECT_TRUE(engine::encodePng(engine::PixelRows::topDown(nullptr, 1, 1)).empty());
}

class PngFileTest : public testing_support::EngineTest {};

TEST_F(PngFileTest, WritesTheFileMakingItsFolderAndSaysWhenItCannot) {
    const std::vector<std::uint8_t> rgba = picture(8, 8, 255, 255);
    const auto rows = engine::PixelRows::topDown(rgba.data(), 8, 8);
    const auto file = dataDir() / "shots" / "a.png";
    ASSERT_TRUE(engine::writePng(file, rows));
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(decode(bytes).rgba == rgba);

    // A folder where the file should be.
    std::filesystem::create_directories(dataDir() / "taken.png");
    EXPECT_FALSE(engine::writePng(dataDir() / "taken.png", rows));
    EXPECT_TRUE(log().contains("Could not write the picture '" + (dataDir() / "taken.png").string() + "'",
                               engine::LogLevel::Error));
}

} // namespace
