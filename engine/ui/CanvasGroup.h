#pragma once
// CanvasGroup: opacity and input for a UI object and everything under it. Groups multiply down
// the hierarchy unless a group ignores its parents.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
    SD_COMPONENT(CanvasGroup, Component)

public:
    SD_PROPERTY(float, alpha) = 1.0f;
    /// Off: the controls below cannot be used (they still block clicks).
    SD_PROPERTY(bool, interactable) = true;
    /// Off: clicks go through to whatever is below.
    SD_PROPERTY(bool, blocksRaycasts) = true;
    SD_PROPERTY(bool, ignoreParentGroups) = false;
};

} // namespace engine
