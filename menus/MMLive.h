#pragma once
#include <vector>

#include "platform/engine/Component.h"

namespace skyramp {

// The row of six display cars of the main menu: shows exactly one at a time.
class MMLive : public Component {
public:
    static constexpr int kCars = 6;
    std::vector<SceneObject*> MMCars;

    void ActiveCar0() { activeCar(0); }
    void ActiveCar1() { activeCar(1); }
    void ActiveCar2() { activeCar(2); }
    void ActiveCar3() { activeCar(3); }
    void ActiveCar4() { activeCar(4); }
    void ActiveCar5() { activeCar(5); }

    // The one shown now, or -1.
    int shownCar() const;
    // Shows the car after the one shown now (the first after the last); the menu's arrow.
    void nextCar();

private:
    void activeCar(int index);
};

} // namespace skyramp
