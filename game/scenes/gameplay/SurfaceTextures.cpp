#include "SurfaceTextures.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace game::scenes {

namespace {

constexpr int kSize = 128;

float lattice(int x, int y, std::uint32_t seed) {
    // Wrapped to the tile, so the pattern repeats without a seam.
    auto h = static_cast<std::uint32_t>(x & (kSize - 1)) * 73856093U ^ static_cast<std::uint32_t>(y & (kSize - 1)) * 19349663U ^ seed;
    h ^= h >> 13;
    h *= 0x5bd1e995U;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffU) / 65535.0f;
}

/// Smooth noise in 0..1 with cells of `cell` pixels (a divisor of the tile).
float noise(float x, float y, int cell, std::uint32_t seed) {
    const float fx = x / static_cast<float>(cell), fy = y / static_cast<float>(cell);
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
    const int cells = kSize / cell;
    auto at = [&](int i, int j) { return lattice(((i % cells) + cells) % cells * cell, ((j % cells) + cells) % cells * cell, seed); };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

/// How light each pixel is (1 = the surface's own colour) for a surface.
float shade(Surface surface, int x, int y) {
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    constexpr float kTau = 6.2831853f;
    switch (surface) {
    case Surface::Asphalt: {
        // Fine grit with a few light stones and darker patches.
        const float grit = lattice(x, y, 11U);
        const float patch = noise(fx, fy, 32, 12U);
        return 0.86f + 0.1f * grit + 0.08f * patch + (grit > 0.97f ? 0.15f : 0.0f);
    }
    case Surface::Grass: {
        // Patches of lighter and darker grass, and blades: streaks along one way.
        const float patches = noise(fx, fy, 64, 21U) * 0.6f + noise(fx, fy, 32, 22U) * 0.4f;
        const float blades = lattice(x, y / 4, 23U);
        return 0.84f + 0.1f * patches + 0.08f * blades;
    }
    case Surface::Sand: {
        // Wind ripples, bent a little by noise.
        const float bend = noise(fx, fy, 32, 31U) * 10.0f;
        const float ripple = 0.5f + 0.5f * std::sin((fy + bend) * kTau / 16.0f);
        return 0.84f + 0.1f * ripple + 0.06f * lattice(x, y, 32U);
    }
    case Surface::Snow: {
        // Soft drifts and the odd glint.
        const float drift = noise(fx, fy, 64, 41U) * 0.6f + noise(fx, fy, 16, 42U) * 0.4f;
        return 0.9f + 0.08f * drift + (lattice(x, y, 43U) > 0.985f ? 0.1f : 0.0f);
    }
    case Surface::Water: {
        // Crossing swells with bright crests.
        const float a = std::sin((fx + 0.5f * fy) * kTau / 32.0f + noise(fx, fy, 32, 51U) * 3.0f);
        const float b = std::sin((fy - 0.3f * fx) * kTau / 21.333f);
        const float crest = std::max(0.0f, a * b);
        return 0.82f + 0.12f * (0.5f + 0.5f * a) + 0.18f * crest * crest;
    }
    }
    return 1.0f;
}

engine::TextureRef make(Surface surface) {
    // Made when first drawn: a headless run without pictures never pays for the noise.
    auto texture = engine::Texture::later(kSize, kSize, [surface] {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize * kSize * 4));
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float v = std::clamp(shade(surface, x, y), 0.0f, 1.0f);
                const auto byte = static_cast<std::uint8_t>(v * 255.0f + 0.5f);
                std::uint8_t* p = &rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
                p[0] = p[1] = p[2] = byte;
                p[3] = 255;
            }
        return rgba;
    });
    texture->wrap = engine::Texture::Wrap::Repeat;
    return texture;
}

struct SurfaceTextureCache {
    std::array<engine::TextureRef, 5> made;
};

} // namespace

engine::TextureRef surfaceTexture(Surface surface) {
    auto& made = engine::Engine::current().local<SurfaceTextureCache>().made[static_cast<std::size_t>(surface)];
    if (!made) made = make(surface);
    return made;
}

} // namespace game::scenes
