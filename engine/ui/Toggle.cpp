#include "Toggle.h"

#include "engine/core/GameObject.h"

namespace engine {

SD_PROPERTY_TABLE(Toggle)

void Toggle::setIsOn(bool on) {
    if (on == m_isOn) return;
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    m_isOn = on;
    applyGraphic();
}

void Toggle::applyGraphic() {
    if (Graphic* g = graphic.get()) g->setEnabled(m_isOn);
}

} // namespace engine
