/*
 * Shows one car by hiding the whole row first, and reads the current car back from the scene, so
 * no index is stored.
 */
#include "menus/MMLive.h"

#include "platform/engine/SceneObject.h"

namespace skyramp {

void MMLive::activeCar(int index) {
    for (SceneObject* car : MMCars)
        if (car)
            car->hide();
    if (index >= 0 && size_t(index) < MMCars.size() && MMCars[size_t(index)])
        MMCars[size_t(index)]->show();
}

int MMLive::shownCar() const {
    for (size_t i = 0; i < MMCars.size(); ++i)
        if (MMCars[i] && MMCars[i]->activeSelf())
            return int(i);
    return -1;
}

void MMLive::nextCar() {
    if (MMCars.empty())
        return;
    // With none shown, -1 + 1 picks car 0.
    activeCar((shownCar() + 1) % int(MMCars.size()));
}

} // namespace skyramp
