#pragma once
// UiPainter: draws the laid-out UI into a Dear ImGui draw list: images (plain, sprite, filled),
// texts, the controls that draw themselves, state tints, the keyboard focus and the open
// drop-down's list on top of everything.

#include "UiLayout.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

#include <vector>

struct ImDrawList;

namespace engine {

class Dropdown;
class Image;
class Selectable;
class Slider;
class Text;
class Toggle;

class UiPainter {
public:
    struct State {
        const Selectable* hovered = nullptr;
        const Selectable* pressed = nullptr;
        const Selectable* focused = nullptr;
        const Dropdown* openDropdown = nullptr;
        int hoveredOption = -1;
    };

    /// Draws every element; textures drawn are kept in `keepAlive` until the frame is shown.
    void paint(const UiLayout& layout, const State& state, ImDrawList& list,
               std::vector<TextureRef>& keepAlive);

    /// Draws a string in a pixel rectangle (also used by the immediate-mode GUI).
    static void drawText(ImDrawList& list, const std::string& text, const Rect& rect, float pixelSize,
                         bool isBold, int alignment, bool wrap, const Color& color, bool hasShadow = false);
    /// The size of the block drawText draws the text in (widest line, lines times the size), for
    /// a rectangle `width` pixels wide; nothing without fonts.
    static glm::vec2 measureText(const std::string& text, float width, float pixelSize, bool isBold, bool wrap);

private:
    void paintElement(const UiLayout& layout, const State& state, ImDrawList& list, const UiElement& e);
    void drawImage(ImDrawList& list, const Image& image, const Rect& r, const Color& color);
    void drawSlider(ImDrawList& list, const Slider& slider, const Rect& r, const Color& tint);
    void drawToggle(ImDrawList& list, const Toggle& toggle, const Rect& r, const Color& tint);
    void drawDropdownBox(ImDrawList& list, const Dropdown& dropdown, const UiElement& e, const Color& tint);
    void drawDropdownList(const UiLayout& layout, ImDrawList& list, const Dropdown& dropdown,
                          int hoveredOption);

    std::vector<TextureRef>* m_keepAlive = nullptr;
};

} // namespace engine
