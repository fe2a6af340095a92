/*
 * Finds a graphic to tint when none is assigned, and maps a control's state to its colour.
 */
#include "Selectable.h"

#include "engine/core/GameObject.h"

namespace engine {

void Selectable::awake() {
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
}

Color Selectable::tintFor(State state) const {
    switch (state) {
    case State::Highlighted:
        return colors.highlightedColor;
    case State::Pressed:
        return colors.pressedColor;
    case State::Disabled:
        return colors.disabledColor;
    case State::Normal:
        // Shares the return below with values outside the enum.
        break;
    }
    return colors.normalColor;
}

} // namespace engine
