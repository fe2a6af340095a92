#pragma once
// Gui: the immediate-mode GUI for behaviours' onGUI: buttons, labels and boxes at pixel
// rectangles from the screen's top-left corner. Without a UI layer they draw nothing and no
// button is ever pressed.

#include "Rect.h"

#include <string_view>

namespace engine {

struct Gui {
    /// True in the pass in which the button was clicked.
    static bool button(const Rect& rect, std::string_view label);
    static void label(const Rect& rect, std::string_view text);
    static void box(const Rect& rect, std::string_view text);
};

} // namespace engine
