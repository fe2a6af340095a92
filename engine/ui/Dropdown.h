#pragma once
// Dropdown: a choice among options. A click opens the list under it (above it near the bottom
// of the screen); a click on an option picks it and raises onValueChanged with its index, a
// click anywhere else closes the list.

#include "Selectable.h"
#include "Text.h"

#include <string>
#include <vector>

namespace engine {

class Dropdown : public Selectable {
    SD_COMPONENT(Dropdown, Selectable)

public:
    SD_PROPERTY(Event<int>, onValueChanged, required);
    SD_PROPERTY(std::vector<std::string>, options);
    /// Shows the chosen option when set; otherwise the drop-down draws its own caption.
    SD_PROPERTY(Ref<Text>, captionText);
    /// Size of the drawn caption and options, in canvas units.
    SD_PROPERTY(int, fontSize) = 14;
    SD_PROPERTY(Color, boxColor){0.12f, 0.12f, 0.15f, 0.92f};
    SD_PROPERTY(Color, textColor) = colors::white;
    SD_PROPERTY(Color, highlightColor){0.30f, 0.62f, 0.95f, 1.0f};

    int value() const { return m_value; }
    /// Clamped to the options; raises onValueChanged on a change.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    void refreshShownValue();

    bool isExpanded() const { return m_isExpanded; }
    void show();
    void hide();
    /// The option under the keyboard while the list is open.
    int highlightedOption() const { return m_highlighted; }
    void setHighlightedOption(int index);

    void onEnable() override { refreshShownValue(); }
    void onDisable() override { hide(); }

private:
    int constrain(int index) const;
    int m_value = 0;
    bool m_isExpanded = false;
    int m_highlighted = 0;
};

} // namespace engine
