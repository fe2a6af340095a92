#pragma once
// Toggle: an on/off switch. A click flips it; onValueChanged carries the new state. Its
// graphic (a check mark) shows while it is on.

#include "Selectable.h"

namespace engine {

class Toggle : public Selectable {
    SD_COMPONENT(Toggle, Selectable)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(Event<bool>, onValueChanged);
    /// Shown while on; when not set, the toggle draws its own box and check mark.
    SD_PROPERTY(Ref<Graphic>, graphic);

    bool isOn() const { return m_isOn; }
    /// Raises onValueChanged when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void onEnable() override { applyGraphic(); }

private:
    void applyGraphic();
    bool m_isOn = true;
};

} // namespace engine
