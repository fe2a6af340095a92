#pragma once
// Image: a sprite (or a plain colour) filling its rectangle, tinted by its colour. A filled
// image shows only part of itself, a bar or a clock hand's sweep, by its fill amount.

#include "Graphic.h"
#include "Sprite.h"

namespace engine {

class Image : public Graphic {
    SD_COMPONENT(Image, Graphic)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpriteRef sprite;
    SD_PROPERTY(Type, type) = Type::Simple;
    SD_PROPERTY(FillMethod, fillMethod) = FillMethod::Horizontal;
    /// Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from
    /// the top. Radial: 0 from the top, turning clockwise; 1 anticlockwise.
    SD_PROPERTY(int, fillOrigin) = 0;
    /// Clicks count only where the sprite's alpha is at least this (0: the whole rectangle).
    SD_PROPERTY(float, alphaHitTestMinimumThreshold) = 0.0f;

    float fillAmount() const { return m_fillAmount; }
    /// Clamped to 0..1.
    void setFillAmount(float amount);
    /// Makes the rectangle the sprite's size in pixels.
    void setNativeSize();

    bool isHitAt(glm::vec2 uv) const override;

private:
    float m_fillAmount = 1.0f;
};

} // namespace engine
