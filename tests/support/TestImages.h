#pragma once
// Encoded pictures made in memory, for tests of image downloads and decoding.

#include "engine/net/DecodedImage.h"

#include <string>

namespace testing_support {

/// A picture of `width` x `height` whose pixel (x, y) is (x * 40, y * 40, 200, 255).
engine::net::DecodedImage gradientImage(int width, int height);
/// The picture as PNG file bytes (lossless).
std::string pngBytes(const engine::net::DecodedImage& image);
/// The picture as JPEG file bytes at the best quality (still lossy).
std::string jpegBytes(const engine::net::DecodedImage& image);

} // namespace testing_support
