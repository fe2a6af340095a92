#include "SliderValueText.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <sstream>

namespace game {

SD_PROPERTY_TABLE(SliderValueText)

void SliderValueText::start() {
    // A text on this object replaces the one assigned to `T`, which is kept only if there is none.
    if (auto* own = gameObject().getComponent<engine::Text>()) T = own;
    onEnable();
}

void SliderValueText::onEnable() {
    // Looked up here too, so that enabling does not depend on `start` having run.
    if (!T) T = gameObject().getComponent<engine::Text>();
    if (!T || !SliderValue) return;
    // The shortest form that reads back as the same value: 0.5, 12, 0.333333.
    std::ostringstream value;
    value << SliderValue->value();
    T->text = Prefix + value.str() + Postfix;
}

} // namespace game
