// libFuzzer target: decoding downloaded icon images. Any bytes give a picture within the size
// limit with exactly width * height * 4 bytes of pixels, or nothing with a reason.
#include "engine/net/DecodedImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto image = engine::net::decodeImage(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!image) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (image->width <= 0 || image->height <= 0 || image->width > engine::net::kMaxImageSide ||
        image->height > engine::net::kMaxImageSide)
        std::abort();
    if (image->rgba.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
        std::abort();
    return 0;
}
