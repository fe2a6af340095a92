#include "SliderMovement.h"

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"

namespace game {

void SliderMovement::bindMethods(engine::MethodTable& t) {
    t.bind("SliderValueChanged", &SliderMovement::SliderValueChanged);
}

SD_PROPERTY_TABLE(SliderMovement)

void SliderMovement::SliderValueChanged(float /*val*/) {
    changed = true;
}

void SliderMovement::lateUpdate() {
    if (!changed || !slider) return;
    const auto& time = engine::time();
    if (time.time() < static_cast<double>(currentValue)) {
        slider->setValue(currentValue);
    } else {
        // Steps currentValue one unit towards the slider before setting it: with the slider at 10
        // and currentValue at 12, both become 11.
        if (slider->value() < currentValue)
            currentValue -= 1.0f;
        else if (slider->value() > currentValue)
            currentValue += 1.0f;
        slider->setValue(currentValue);
        const float step = static_cast<float>(time.deltaTime());
        currentValue += currentValue > slider->value() ? step : -step;
    }
    // Cleared last, so a change reported during setValue does not carry into the next frame.
    changed = false;
}

} // namespace game
