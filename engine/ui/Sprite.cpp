/*
 * Builds sprites over a texture and converts points of a sprite's rectangle to texture
 * coordinates.
 */
#include "Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create(TextureRef texture) {
    if (!texture) return nullptr;
    // Measured first, because the next line moves the texture away.
    const Rect whole{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return create(std::move(texture), whole, {0.5f, 0.5f});
}

std::shared_ptr<Sprite> Sprite::create(TextureRef texture, const Rect& rect, glm::vec2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    return sprite;
}

glm::vec2 Sprite::uvAt(glm::vec2 local) const {
    if (!texture) return local;
    const glm::vec2 size{static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // With a rectangle at x 64, 32 wide, in a texture 128 wide, local x 0.5 gives 80 / 128 =
    // 0.625.
    return (rect.min() + local * rect.size()) / size;
}

} // namespace engine
