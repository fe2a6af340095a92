#include "DecodedImage.h"

#include <stb_image.h>

#include <climits>
#include <cstdint>
#include <string>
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

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// stb_image grows its buffer of image data by the length a PNG chunk declares before it reads the
// chunk: a file of a few hundred bytes can have it ask for gigabytes. Every chunk's declared
// length must fit in what the file holds. Why not, or nothing.
std::optional<std::string> pngChunkOverrun(std::string_view bytes) {
    constexpr std::size_t kSignature = 8, kHeader = 8, kCrc = 4;
    std::size_t at = kSignature;
    while (bytes.size() - at >= kHeader) {
        const std::uint32_t length = bigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::size_t left = bytes.size() - at - kHeader;
        if (length > left || left - length < kCrc)
            return "damaged PNG: a " + std::string(type) + " chunk claims " + std::to_string(length) +
                   " bytes, more than the file holds";
        if (type == "IEND") break;
        at += kHeader + length + kCrc;
    }
    return std::nullopt;
}

} // namespace

std::optional<DecodedImage> decodeImage(std::string_view bytes, std::string* error) {
    // stb_image reads many more formats; only the two a web server should hand us are let in.
    static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
    static constexpr std::string_view kJpeg("\xff\xd8\xff", 3);
    if (!hasPrefix(bytes, kPng) && !hasPrefix(bytes, kJpeg)) return refuse(error, "not a PNG or JPEG image");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return refuse(error, "image file too large");
    if (hasPrefix(bytes, kPng))
        if (auto overrun = pngChunkOverrun(bytes)) return refuse(error, std::move(*overrun));

    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Check the size from the header first: a small file can claim an enormous picture.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return refuse(error, std::string("unreadable image: ") + stbi_failure_reason());
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        return refuse(error, "image of " + std::to_string(width) + "x" + std::to_string(height) +
                                 " pixels is over the " + std::to_string(kMaxImageSide) + " pixel limit");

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
