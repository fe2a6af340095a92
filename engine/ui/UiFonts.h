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

    static constexpr int kSizes = 3;
    /// Adds the UI's fonts to `atlas` at `sizes`, regular then bold (each file is read once per
    /// process); false when the fonts are not installed.
    static bool addFonts(ImFontAtlas& atlas, ImFont* (&fonts)[2][kSizes], const float (&sizes)[kSizes]);
    /// Builds the atlas's fonts with every glyph's measures (what the layout needs) but no glyph
    /// drawn: the measures are exactly those of a full build, at a small part of its cost.
    static bool buildMeasures(ImFontAtlas& atlas);

private:
    UiFonts();
    ~UiFonts();

    ImFontAtlas* m_atlas = nullptr;
    ImFont* m_fonts[2][kSizes] = {};
    float m_sizes[kSizes] = {16.0f, 32.0f, 64.0f};
    TextureRef m_texture;
};

} // namespace engine
