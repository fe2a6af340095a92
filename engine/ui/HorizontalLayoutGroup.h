#pragma once
// HorizontalLayoutGroup: lays its active children out in a row, left to right, each at its own
// width (sizeDelta.x), with spacing between them and padding inside the group's rectangle.

#include "TextAnchor.h"
#include "engine/core/Component.h"

namespace engine {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class HorizontalLayoutGroup : public Component {
    SD_COMPONENT(HorizontalLayoutGroup, Component)

public:
    static void bindProperties(PropertyTable& t) {
        t.property("spacing", &HorizontalLayoutGroup::spacing);
        t.property("childAlignment", &HorizontalLayoutGroup::childAlignment);
        t.property("childControlHeight", &HorizontalLayoutGroup::childControlHeight);
        t.property("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth);
    }

    float spacing = 0.0f;
    RectOffset padding;
    /// Where the row sits when it is narrower or lower than the group.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    /// Children take the group's inner height.
    bool childControlHeight = false;
    /// Children share out the width left over.
    bool childForceExpandWidth = false;
};

} // namespace engine
