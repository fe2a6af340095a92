#pragma once
// CanvasGroup: opacity and input for a UI object and everything under it. Groups multiply down
// the hierarchy unless a group ignores its parents.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
    SD_COMPONENT(CanvasGroup, Component)

public:
    static void bindProperties(PropertyTable& t) {
        t.property("alpha", &CanvasGroup::alpha);
        t.property("interactable", &CanvasGroup::interactable);
        t.property("blocksRaycasts", &CanvasGroup::blocksRaycasts);
        t.property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }

    float alpha = 1.0f;
    /// Off: the controls below cannot be used (they still block clicks).
    bool interactable = true;
    /// Off: clicks go through to whatever is below.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace engine
