#pragma once
// ImmediateGui: the immediate-mode GUI of the onGUI pass: buttons and labels drawn where the
// code says, in pixels from the screen's top-left corner, this frame only. A button reports a
// click in the pass in which the pointer is released over it after being pressed on it. While a
// modal screen is up (a dialogue, a full-screen ad) the pass is covered: nothing is drawn over
// the modal and no button takes a tap or a scripted click.

#include "Rect.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ImDrawList;

namespace engine {

class Input;

class ImmediateGui {
public:
    struct DrawnButton {
        std::string label;
        Rect rect;
    };

    void beginFrame(ImDrawList* list, const Input& input, bool isCovered = false);
    void endFrame();

    bool button(const Rect& rect, std::string_view label);
    void label(const Rect& rect, std::string_view text);
    void box(const Rect& rect, std::string_view text);

    /// In the next pass, the button with this label reports a click (as a tap on it would).
    /// False when no such button was drawn in the last pass.
    bool clickButton(std::string_view label);
    /// The buttons drawn in the last pass, in drawing order.
    const std::vector<DrawnButton>& lastButtons() const { return m_lastButtons; }

private:
    ImDrawList* m_list = nullptr;
    bool m_isInPass = false;
    glm::vec2 m_mouse{0.0f};
    bool m_isDown = false;
    bool m_isHeld = false;
    bool m_isUp = false;
    std::optional<DrawnButton> m_pressed;
    std::vector<std::string> m_scriptedClicks;
    std::vector<DrawnButton> m_buttons;
    std::vector<DrawnButton> m_lastButtons;
};

} // namespace engine
