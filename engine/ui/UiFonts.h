#pragma once
// UiFonts: the UI's fonts (DejaVu Sans, regular and bold, at a few sizes), rasterised once per
// process into one atlas that every UI context shares, and that atlas as a texture, made when
// the first picture needs it.

#include "engine/render/Texture.h"

struct ImFont;
struct ImFontAtlas;

namespace engine {

class UiFonts {
public:
    static UiFonts& shared();

    ImFontAtlas* atlas() { return m_atlas; }
    /// The best font to draw text of this many pixels with (to be scaled to the exact size).
    ImFont* font(float pixelSize, bool isBold) const;
    /// The atlas as a texture, made on first use (a run that draws no picture never needs it).
    const TextureRef& texture();

private:
    UiFonts();
    ~UiFonts();

    static constexpr int kSizes = 3;
    ImFontAtlas* m_atlas = nullptr;
    ImFont* m_fonts[2][kSizes] = {};
    float m_sizes[kSizes] = {16.0f, 32.0f, 64.0f};
    TextureRef m_texture;
};

} // namespace engine
