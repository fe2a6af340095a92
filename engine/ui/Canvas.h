#pragma once
// Canvas: the root of a UI drawn over the 3D view. Its rectangle is the whole screen in canvas
// units; with ScaleWithScreenSize one canvas unit is one pixel at the reference resolution and
// the canvas scales with the screen, matching its width, its height or a blend of both. With
// Expand (the default) the canvas scales so that the whole reference rectangle fits on the
// screen and grows in the other direction: a screen of another shape cuts nothing off.
// Canvases with a higher sorting order are drawn over (and take clicks before) the others.

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace engine {

class Canvas : public Component {
    SD_COMPONENT(Canvas, Component)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

    SD_PROPERTY(int, sortingOrder) = 0;
    SD_PROPERTY(ScaleMode, scaleMode) = ScaleMode::Expand;
    SD_PROPERTY(glm::vec2, referenceResolution){1280.0f, 720.0f};
    /// With ScaleWithScreenSize: 0 follows the screen's width, 1 its height.
    SD_PROPERTY(float, matchWidthOrHeight) = 0.5f;
    /// Pixels per canvas unit with ConstantPixelSize.
    SD_PROPERTY(float, scaleFactor) = 1.0f;

    /// Pixels per canvas unit on a screen of this size.
    float scaleFor(glm::vec2 screenSize) const;
};

} // namespace engine
