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
    static void bindProperties(PropertyTable& t) {
        t.property("text", &Text::text);
        t.property("fontSize", &Text::fontSize);
        t.property("fontStyle", &Text::fontStyle);
        t.property("alignment", &Text::alignment);
        t.property("wrap", &Text::wrap);
    }

    enum class FontStyle { Normal, Bold };

    Text() { raycastTarget = false; }

    TrackedText text;
    /// In canvas units.
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Off: every line runs on past the rectangle's right edge.
    bool wrap = true;
};

} // namespace engine
