/*
 * Builds a small RGBA picture with predictable pixels and encodes it through stb_image_write into
 * a string instead of a file.
 */
#include "TestImages.h"

#include <stb_image_write.h>

namespace testing_support {

namespace {

// The encoder may deliver its output in several pieces, so each is appended to the string passed
// as context.
void appendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

} // namespace

engine::net::DecodedImage gradientImage(int width, int height) {
    engine::net::DecodedImage image{width, height, {}};
    // Values wrap at 256: x = 6 gives 240, but x = 7 gives 280 - 256 = 24.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 40),
                                                 200, 255});
    return image;
}

std::string pngBytes(const engine::net::DecodedImage& image) {
    std::string out;
    // The last argument is the length of a row in bytes, four per pixel with no padding.
    stbi_write_png_to_func(appendTo, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return out;
}

std::string jpegBytes(const engine::net::DecodedImage& image) {
    std::string out;
    stbi_write_jpg_to_func(appendTo, &out, image.width, image.height, 4, image.rgba.data(), 100);
    return out;
}

} // namespace testing_support
