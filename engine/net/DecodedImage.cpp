/*
 * Turns the bytes of a picture file into RGBA pixels through stb_image. The checks run from cheap
 * to costly: signature, file length, the size claimed in the header, and only then the full
 * decode. Each failure leaves through one helper that fills in the optional error text and returns
 * nothing.
 */
#include "DecodedImage.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

namespace engine::net {

namespace {

// The length test comes first so that memcmp never reads past the end of a short input.
bool hasPrefix(std::string_view bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

std::optional<DecodedImage> refuse(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

} // namespace

std::optional<DecodedImage> decodeImage(std::string_view bytes, std::string* error) {
    // stb_image reads many more formats; only the two a web server should hand us are let in.
    static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
    static constexpr std::string_view kJpeg("\xff\xd8\xff", 3);
    if (!hasPrefix(bytes, kPng) && !hasPrefix(bytes, kJpeg)) return refuse(error, "not a PNG or JPEG image");
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return refuse(error, "image file too large");

    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Check the size from the header first: a small file can claim an enormous picture.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return refuse(error, std::string("unreadable image: ") + stbi_failure_reason());
    // With both sides capped at 4096, the unpacked pixels take at most 4096 * 4096 * 4 =
    // 67,108,864 bytes.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        return refuse(error, "image of " + std::to_string(width) + "x" + std::to_string(height) +
                                 " pixels is over the " + std::to_string(kMaxImageSide) + " pixel limit");

    // The final 4 asks for four channels whatever the file stores, which the byte count below
    // relies on.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) return refuse(error, std::string("unreadable image: ") + stbi_failure_reason());
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

} // namespace engine::net
