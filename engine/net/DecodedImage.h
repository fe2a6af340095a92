#pragma once
// Downloaded pictures (icons of promoted games) turned into pixels the UI can upload as a texture.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::net {

/// RGBA8 pixels, rows top-down, width * height * 4 bytes.
struct DecodedImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Largest width or height accepted; a bigger picture is refused before it is unpacked.
inline constexpr int kMaxImageSide = 4096;

/// Decodes PNG or JPEG bytes. Anything else, a damaged file or one over kMaxImageSide gives
/// nothing, and `error` (when given) says why in one line.
std::optional<DecodedImage> decodeImage(std::string_view bytes, std::string* error = nullptr);

} // namespace engine::net
