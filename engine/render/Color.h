#pragma once
// Colours are RGBA in 0..1 (glm::vec4), the way materials, lights and the UI take them.

#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {

using Color = glm::vec4;

namespace colors {
inline constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color yellow{1.0f, 0.92f, 0.016f, 1.0f};
} // namespace colors

/// A colour from 0..255 components.
constexpr Color colorFromBytes(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

/// Packs a colour as 8-bit RGBA, little-endian (R in the lowest byte), clamping each component.
std::uint32_t packColor(const Color& c);

/// The relative luminance of a colour's RGB (sRGB channels, alpha ignored), 0 for black, 1 for white.
float relativeLuminance(const Color& c);
/// How far apart two colours read as text and its backdrop: 1:1 for the same colour, 21:1 for
/// black on white. Alpha is ignored: blend a translucent colour over its backdrop first.
float contrastRatio(const Color& a, const Color& b);

} // namespace engine
