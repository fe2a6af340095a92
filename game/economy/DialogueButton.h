#pragma once
// A pressable control of a dialogue: pressing it raises onClick, whose bindings the scene or
// template connects when it is built. The look comes with the UI layer.

#include "engine/core/Component.h"

namespace game {

class DialogueButton : public engine::Behaviour {
    SD_COMPONENT(DialogueButton, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t) {
        t.property("onClick", &DialogueButton::onClick);
    }

    engine::Event<> onClick;

    /// A press of the button (a tap, a click, a scripted "click" of a test).
    void Press() { onClick.invoke(); }

    static void bindMethods(engine::MethodTable& t) { t.bind("Press", &DialogueButton::Press); }
};

} // namespace game
