#pragma once
// Button: raises onClick when pressed and released over it (or pressed from the keyboard).

#include "Selectable.h"

namespace engine {

class Button : public Selectable {
    SD_COMPONENT(Button, Selectable)

public:
    static void bindProperties(PropertyTable& t) { t.property("onClick", &Button::onClick).required(); }

    Event<> onClick;
};

} // namespace engine
