#pragma once
// Button: raises onClick when pressed and released over it (or pressed from the keyboard).

#include "Selectable.h"

namespace engine {

class Button : public Selectable {
    SD_COMPONENT(Button, Selectable)

public:
    SD_PROPERTY(Event<>, onClick, required);
};

} // namespace engine
