#pragma once
// Sprite: a picture for the UI, a rectangle of a texture (all of it by default).

#include "Rect.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

struct Sprite {
    TextureRef texture;
    /// In texture pixels from the bottom-left corner.
    Rect rect;
    glm::vec2 pivot{0.5f, 0.5f};

    /// The whole texture; nothing for no texture.
    static std::shared_ptr<Sprite> create(TextureRef texture);
    static std::shared_ptr<Sprite> create(TextureRef texture, const Rect& rect, glm::vec2 pivot);
    /// Texture coordinates of a point of the rectangle (0,0 bottom-left, 1,1 top-right).
    glm::vec2 uvAt(glm::vec2 local) const;
};

using SpriteRef = std::shared_ptr<Sprite>;

} // namespace engine
