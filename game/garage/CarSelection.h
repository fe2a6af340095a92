#pragma once
// A selection window that only records the index chosen in it; hidden until its button shows it.

#include "engine/core/Component.h"

namespace game {

class CarSelection : public engine::Behaviour {
    SD_COMPONENT(CarSelection, engine::Behaviour)

public:
    void start() override;
    void showSelectCarWindow();
    void backFromSelection();
    void selectCar(int index);

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
