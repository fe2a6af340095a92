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
    SD_PROPERTY(float, spacing) = 0.0f;
    RectOffset padding;
    /// Where the row sits when it is narrower or lower than the group.
    SD_PROPERTY(TextAnchor, childAlignment) = TextAnchor::UpperLeft;
    /// Children take the group's inner height.
    SD_PROPERTY(bool, childControlHeight) = false;
    /// Children share out the width left over.
    SD_PROPERTY(bool, childForceExpandWidth) = false;
};

} // namespace engine
