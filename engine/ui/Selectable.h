#pragma once
// Selectable: the base of the controls the player can use (buttons, toggles, sliders,
// drop-downs). It tints its target graphic by state: normal, highlighted (under the pointer or
// focused from the keyboard), pressed, disabled.

#include "Graphic.h"
#include "engine/core/Object.h"

namespace engine {

// The state tints darken a fill by steps the eye tells apart at a glance, and darkening keeps a
// white label as readable as before and a dark label on a light fill readable still.
struct ColorBlock {
    Color normalColor = colors::white;
    Color highlightedColor{0.84f, 0.84f, 0.84f, 1.0f};
    Color pressedColor{0.64f, 0.64f, 0.64f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component {
    SD_COMPONENT(Selectable, Component)

public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    SD_PROPERTY(bool, interactable) = true;
    ColorBlock colors;
    /// The graphic tinted by state; the first graphic on this object when not set.
    SD_PROPERTY(Ref<Graphic>, targetGraphic);

    void awake() override;
    /// The tint for a state.
    Color tintFor(State state) const;
};

} // namespace engine
