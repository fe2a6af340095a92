#pragma once
// Graphic: something the UI draws in its object's rectangle (an image, a text). Graphics are what
// the pointer hits: the topmost raycast target under the pointer takes the click.

#include "engine/core/Component.h"
#include "engine/render/Color.h"

#include <glm/vec2.hpp>

namespace engine {

class Graphic : public Component {
    SD_COMPONENT(Graphic, Component)

public:
    SD_PROPERTY(Color, color) = colors::white;
    SD_PROPERTY(bool, raycastTarget) = true;

    /// Whether a point inside the rectangle hits this graphic; `uv` runs from 0,0 at the
    /// rectangle's bottom-left to 1,1 at its top-right.
    virtual bool isHitAt(glm::vec2 uv) const {
        (void)uv;
        return true;
    }
};

} // namespace engine
