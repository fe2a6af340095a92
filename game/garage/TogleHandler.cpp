#include "TogleHandler.h"

#include "engine/ui/Toggle.h"

namespace game {

SD_PROPERTY_TABLE(TogleHandler)

void TogleHandler::start() {
    Tog = engine::Ref<engine::Toggle>(gameObject().getComponent<engine::Toggle>());
}

void TogleHandler::update() {
    if (!Tog) return;
    const bool isOn = Tog->isOn();
    // Acting only on a difference spares repeated setActive calls while the state holds.
    if (OnOn && OnOn->activeSelf() != isOn) OnOn->setActive(isOn);
    if (OnOff && OnOff->activeSelf() == isOn) OnOff->setActive(!isOn);
}

} // namespace game
