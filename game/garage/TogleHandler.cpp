/*
 * Polls the toggle on each update and mirrors its state onto two objects, so a change made by code
 * shows as well as a click.
 */
#include "TogleHandler.h"

#include "engine/ui/Toggle.h"

namespace game {

void TogleHandler::bindProperties(engine::PropertyTable& t) {
    t.property("OnOn", &TogleHandler::OnOn);
    t.property("OnOff", &TogleHandler::OnOff);
    t.property("Tog", &TogleHandler::Tog);
}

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
