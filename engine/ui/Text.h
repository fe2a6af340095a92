#pragma once
// Text: a string drawn in its rectangle, wrapped at its width, placed by its alignment.

#include "Graphic.h"
#include "TextAnchor.h"
#include "TrackedText.h"

#include <string>

namespace engine {

class Text : public Graphic {
    SD_COMPONENT(Text, Graphic)

public:
    enum class FontStyle { Normal, Bold };

    Text() { raycastTarget = false; }

    SD_PROPERTY(TrackedText, text);
    /// In canvas units.
    SD_PROPERTY(int, fontSize) = 14;
    SD_PROPERTY(FontStyle, fontStyle) = FontStyle::Normal;
    SD_PROPERTY(TextAnchor, alignment) = TextAnchor::UpperLeft;
    /// Off: every line runs on past the rectangle's right edge.
    SD_PROPERTY(bool, wrap) = true;
    /// A dark edge around every glyph, for a text drawn straight over the 3D world (sky, snow and
    /// sand are as light as the text): it reads against the edge whatever is behind it.
    SD_PROPERTY(bool, shadow) = false;
};

} // namespace engine
