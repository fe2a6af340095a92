/*
 * Keeps the switch state and its graphic in step: setIsOn ignores an unchanged value, otherwise
 * stores and shows the new one before listeners hear of it.
 */
#include "Toggle.h"

#include "engine/core/GameObject.h"

namespace engine {

void Toggle::bindProperties(PropertyTable& t) {
    t.property("onValueChanged", &Toggle::onValueChanged);
    t.property("graphic", &Toggle::graphic);
}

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
