#include "EconomyIcons.h"

#include "engine/core/Engine.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace game {

namespace {

constexpr int kSize = 64;

// Paints each pixel from its position in -1..1 (y up); transparent where `paint` gives nothing.
engine::SpriteRef draw(const std::function<engine::Color(float x, float y)>& paint) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize * kSize * 4));
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            // The half samples at the pixel's centre: column 0 gives -0.984 and column 63 gives
            // 0.984, so a shape around 0 comes out symmetric.
            const float x = (static_cast<float>(col) + 0.5f) / kSize * 2.0f - 1.0f;
            const float y = 1.0f - (static_cast<float>(row) + 0.5f) / kSize * 2.0f;
            const engine::Color c = paint(x, y);
            auto* px = &rgba[static_cast<std::size_t>((row * kSize + col) * 4)];
            // Clamped before scaling, since a channel above 1 would wrap round in a byte; 0.5
            // becomes 128.
            for (int i = 0; i < 4; ++i)
                px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
        }
    }
    return engine::Sprite::create(engine::Texture::create(kSize, kSize, std::move(rgba)));
}

struct ProductIcons {
    std::array<engine::SpriteRef, 6> bySlot;
};

} // namespace

engine::SpriteRef coinIcon() {
    return engine::Engine::current().cached([] {
        return draw([](float x, float y) {
            const float r = std::sqrt(x * x + y * y);
            if (r > 0.92f) return engine::colors::clear;
            if (r > 0.78f) return engine::Color{0.80f, 0.55f, 0.05f, 1.0f};
            const bool isMark = std::abs(x) < 0.14f && std::abs(y) < 0.45f;
            return isMark ? engine::Color{0.85f, 0.6f, 0.08f, 1.0f} : engine::Color{1.0f, 0.82f, 0.2f, 1.0f};
        });
    });
}

engine::SpriteRef diamondIcon() {
    return engine::Engine::current().cached([] {
        return draw([](float x, float y) {
            // A cut stone: a flat crown over a pointed pavilion.
            if (y > 0.45f || y < -0.9f) return engine::colors::clear;
            const float halfWidth = y > 0.15f ? 0.55f + (0.45f - y) : 0.85f * (y + 0.9f) / 1.05f;
            if (std::abs(x) > halfWidth) return engine::colors::clear;
            const bool isFacet = y > 0.15f || std::abs(x) < halfWidth * 0.35f;
            return isFacet ? engine::Color{0.65f, 0.95f, 1.0f, 1.0f} : engine::Color{0.2f, 0.7f, 0.95f, 1.0f};
        });
    });
}

engine::SpriteRef productIcon(int productId) {
    static const std::array<engine::Color, 6> kPaints{
        engine::Color{0.2f, 0.75f, 0.95f, 1.0f}, engine::Color{0.35f, 0.8f, 0.35f, 1.0f},
        engine::Color{0.95f, 0.45f, 0.15f, 1.0f}, engine::Color{0.6f, 0.62f, 0.68f, 1.0f},
        engine::Color{0.85f, 0.25f, 0.6f, 1.0f}, engine::Color{1.0f, 0.8f, 0.2f, 1.0f}};
    auto& icons = engine::Engine::current().local<ProductIcons>().bySlot;
    const std::size_t slot = static_cast<std::size_t>(productId < 0 ? -productId : productId) % kPaints.size();
    if (!icons[slot]) {
        const engine::Color paint = kPaints[slot];
        icons[slot] = draw([paint](float x, float y) {
            if (std::abs(x) > 0.8f || std::abs(y) > 0.8f) return engine::colors::clear;
            const bool isEdge = std::abs(x) > 0.66f || std::abs(y) > 0.66f;
            const bool isBand = std::abs(y) < 0.12f || std::abs(x) < 0.12f;
            const float shade = isEdge ? 0.6f : (isBand ? 0.8f : 1.0f);
            return engine::Color{paint.r * shade, paint.g * shade, paint.b * shade, 1.0f};
        });
    }
    return icons[slot];
}

} // namespace game
