/*
 * Keeps a selected and a highlighted index inside the option list, both through constrain, and
 * copies the selected option's string to the caption.
 */
#include "Dropdown.h"

#include <algorithm>

namespace engine {

int Dropdown::constrain(int index) const {
    // An empty list gives 0, as the clamp's upper bound would otherwise be -1, below its lower
    // one.
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValue(int index) {
    const int next = constrain(index);
    if (next == m_value) return;
    m_value = next;
    refreshShownValue();
    onValueChanged.invoke(m_value);
}

void Dropdown::setValueWithoutNotify(int index) {
    m_value = constrain(index);
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    // Constrained again because options is public and may have shrunk since m_value was stored.
    if (Text* caption = captionText.get())
        caption->text =
            options.empty() ? std::string() : options[static_cast<std::size_t>(constrain(m_value))];
}

void Dropdown::show() {
    if (options.empty()) return;
    m_isExpanded = true;
    m_highlighted = constrain(m_value);
}

void Dropdown::hide() {
    m_isExpanded = false;
}

void Dropdown::setHighlightedOption(int index) {
    m_highlighted = constrain(index);
}

} // namespace engine
