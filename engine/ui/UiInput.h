#pragma once
// UiInput: the player's pointer and keyboard on the retained UI, once per frame.
//
// Pointer (mouse or touch): the control under the pointer is highlighted; a press and a release
// over the same control clicks it; pressing a slider sets it there and dragging moves it; while
// a drop-down is open, a press picks the option under it or closes the list.
// Keyboard and gamepad: Tab (the shoulder buttons) moves the focus through the usable controls
// (Shift+Tab backwards); with a control focused the arrow keys (the d-pad) move the focus to
// the nearest control that way, or step a focused slider; Return (A) presses the focused
// control, or focuses the first one when none is.

#include "Dropdown.h"
#include "Slider.h"
#include "UiLayout.h"
#include "engine/core/Object.h"

#include <functional>
#include <vector>

namespace engine {

class Input;

class UiInput {
public:
    void update(const UiLayout& layout, const Input& input);

    /// What a click on the control does: a button raises onClick, a toggle flips, a drop-down
    /// opens (or closes) its list.
    void activate(Selectable& selectable);
    void setFocus(Selectable* selectable) { m_focused = selectable; }
    /// Told of every activation before it acts (pointer, keys, gamepad, automation): an audit
    /// checks that what is pressed is what the player could reach.
    void setActivationObserver(std::function<void(Selectable&)> observer) { m_observer = std::move(observer); }
    void closeDropdown();

    Selectable* hovered() const { return m_hovered.get(); }
    Selectable* pressed() const { return m_pressed.get(); }
    Selectable* focused() const { return m_focused.get(); }
    Dropdown* openDropdown() const;
    int hoveredOption() const { return m_hoveredOption; }

    /// Where along a slider a pointer at `point` puts its value, 0..1.
    static float sliderFractionAt(const Slider& slider, const Rect& rect, glm::vec2 point);

private:
    using Actions = std::vector<std::function<void()>>;
    void pointer(const UiLayout& layout, const Input& input, Actions& actions);
    void keyboard(const UiLayout& layout, const Input& input, Actions& actions);
    Selectable* neighbour(const UiLayout& layout, const Selectable& from, glm::vec2 direction) const;

    Ref<Selectable> m_hovered;
    Ref<Selectable> m_pressed;
    Ref<Selectable> m_focused;
    Ref<Slider> m_dragging;
    Ref<Dropdown> m_open;
    int m_hoveredOption = -1;
    std::function<void(Selectable&)> m_observer;
};

} // namespace engine
