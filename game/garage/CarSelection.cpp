/*
 * Hides its own window object at start and toggles it from the bound button methods. selectCar
 * stores the index exactly as given, without a range check, and leaves the window open until
 * backFromSelection.
 */
#include "CarSelection.h"

#include "engine/core/GameObject.h"
#include "game/state/PrefKeys.h"

namespace game {

void CarSelection::bindMethods(engine::MethodTable& t) {
    t.bind("showSelectCarWindow", &CarSelection::showSelectCarWindow);
    t.bind("backFromSelection", &CarSelection::backFromSelection);
    t.bind("selectCar", &CarSelection::selectCar);
}

void CarSelection::start() {
    gameObject().setActive(false);
}

void CarSelection::showSelectCarWindow() {
    gameObject().setActive(true);
}

void CarSelection::backFromSelection() {
    gameObject().setActive(false);
}

void CarSelection::selectCar(int index) {
    state::keys::SelectedCar.set(index);
}

} // namespace game
